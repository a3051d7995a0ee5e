// Reading back a camera's target texture: what the camera saw in the last frame.
#include <SDL.h>

#include "engine/core/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine::render::backend {

RgbaImage RenderBackend::ReadTexture(const Texture& target) const {
    const auto found = textures_.find(&target);
    if (found == textures_.end() || !found->second.texture || !dynamic_cast<const RenderTexture*>(&target))
        return RgbaImage();
    const CachedTexture& cached = found->second;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    RgbaImage image(cached.width, cached.height);
    const bool ok =
        SDL_SetRenderTarget(renderer_, cached.texture) == 0 &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) == 0;
    if (!ok) Log::Error(std::string("Reading a render texture back failed: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, previous);
    return ok ? image : RgbaImage();
}

}  // namespace engine::render::backend
