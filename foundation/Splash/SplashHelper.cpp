/*
 * Loads the static splash picture through a web request, waits for it within a time limit, and
 * works out the size to draw it at. LoadSplash is the step that fills splashSize, so SplashSize is
 * meaningful after a load that returned a texture. The dummy loader throws from each of its
 * methods.
 */
#include "foundation/Splash/SplashHelper.h"

#include <filesystem>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/platform/web/WebClient.h"
#include "engine/platform/web/WebRequest.h"
#include "foundation/Splash/SplashHelperUtility.h"

namespace Modules::General {

std::string SplashHelperAndroid::SplashLocation() {
    std::string root = engine::platform::Files::StreamingAssetsPath();
    while (!root.empty() && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    // With the trailing separators gone, this cuts a whole component: "/data/app/assets/" becomes
    // "/data/app". Left in place, the last separator would be all that is cut. A root without any
    // separator becomes empty.
    const size_t slash = root.find_last_of("/\\");
    root = slash == std::string::npos ? std::string() : root.substr(0, slash);
    return root + SplashFile;
}

std::shared_ptr<engine::render::Texture2D> SplashHelperAndroid::LoadSplash() {
    std::string location = SplashLocation();
    if (location.find("://") == std::string::npos)
        location = "file://" + std::filesystem::absolute(std::filesystem::path(location)).generic_string();
    auto request = engine::platform::WebRequest::Get(location);
    request->Send();
    // Blocks the start-up, but never for longer than the bound.
    if (!engine::platform::WebClient::Current().WaitFor(request, LoadTimeoutSeconds)) {
        engine::Log::Error("SplashHelper: the splash picture did not load in time: " + location);
        // The request is still running here, so it is stopped before it is disposed.
        request->Abort();
        request->Dispose();
        return nullptr;
    }
    std::shared_ptr<engine::render::Texture2D> texture;
    if (request->Error() == engine::platform::WebError::None) {
        const std::vector<uint8_t> bytes = request->Bytes();
        if (!bytes.empty()) {
            texture = std::make_shared<engine::render::Texture2D>(4, 4);
            // A picture that cannot be decoded ends in the same null result as a request error or
            // an empty body.
            if (!texture->LoadImage(bytes)) texture.reset();
        }
    }
    request->Dispose();
    if (!texture) return nullptr;
    texture->SetPersistent(true);
    texture->SetWrapMode(engine::render::TextureWrapMode::Clamp);
    // Type 1 fits the tighter side: 1000x500 on a 2000x2000 screen is drawn at 2000x1000. A failed
    // load returns earlier and keeps the previous size.
    splashSize = SplashHelperUtility::CalculateSplashSize(
        engine::Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())), 1);
    return texture;
}

engine::Vector2 SplashHelperDummy::SplashSize() const {
    throw engine::NotImplementedException("The method or operation is not implemented.");
}
std::shared_ptr<engine::render::Texture2D> SplashHelperDummy::LoadSplash() {
    throw engine::NotImplementedException("The method or operation is not implemented.");
}
void SplashHelperDummy::UnloadSplash(const std::shared_ptr<engine::render::Texture2D>&) {
    throw engine::NotImplementedException("The method or operation is not implemented.");
}

}  // namespace Modules::General
