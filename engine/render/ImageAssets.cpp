#include "engine/render/ImageAssets.h"

#include <string>

#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"

namespace engine::render {

namespace {

constexpr const char* kImageExtension = "png";

std::string FileName(const std::string& resourcePath) {
    const size_t slash = resourcePath.rfind('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

// Every program that names a texture or sprite type links this file (their registrations live
// here), so content reads images there without a start-up call.
const bool kImageLoadersRegistered = (ImageAssets::RegisterLoaders(), true);

}  // namespace

ENGINE_REGISTER_TYPE(Texture) {
    r.Name("engine.render.Texture");
}

ENGINE_REGISTER_TYPE(Texture2D) {
    r.Name("engine.render.Texture2D").Base<Texture>();
}

ENGINE_REGISTER_TYPE(Sprite) {
    r.Name("engine.render.Sprite");
}

void ImageAssets::RegisterLoaders() {
    content::Loaders::RegisterLoader<Texture2D>(kImageExtension, &ReadTexture);
    content::Loaders::RegisterLoader<Sprite>(kImageExtension, &ReadSprite);
}

std::shared_ptr<Texture2D> ImageAssets::ReadTexture(const content::LoadSource& source) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(source.bytes)) return nullptr;
    texture->SetName(FileName(source.resourcePath));
    return texture;
}

std::shared_ptr<Sprite> ImageAssets::ReadSprite(const content::LoadSource& source) {
    // The run's cache holds one texture per file for its textures and sprites alike; another cache
    // (the content check over a folder of its own) must not fill the run's.
    const std::string runFile =
        content::ContentPaths::FilePath(content::ContentPaths::Root(), source.resourcePath, kImageExtension);
    std::shared_ptr<Texture2D> texture = runFile == source.filePath
                                             ? content::ContentManager::Load<Texture2D>(source.resourcePath)
                                             : ReadTexture(source);
    return Sprite::Create(std::move(texture));
}

}  // namespace engine::render
