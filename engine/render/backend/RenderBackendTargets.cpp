// Reading back a camera's target texture: what the camera saw in the last frame.
#include <SDL.h>

#include "engine/core/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine::render::backend {

// Looks up the device texture cached for a render texture, makes it the drawing target just long
// enough to copy its pixels into an image, then puts the earlier target back. A texture without a
// cached device texture, or of another kind, gives an empty image.
RgbaImage RenderBackend::ReadTexture(const Texture& target) const {
    const auto found = textures_.find(&target);
    if (found == textures_.end() || !found->second.texture || !dynamic_cast<const RenderTexture*>(&target))
        return RgbaImage();
    const CachedTexture& cached = found->second;
    DeviceTexture* previous = device_->Target();
    RgbaImage image(cached.width, cached.height);
    const bool ok =
        device_->SetTarget(cached.texture) && device_->ReadPixels(nullptr, image.rgba.data(), image.width * 4);
    // Logged before the earlier target is put back, as that call could replace the error text.
    if (!ok) Log::Error("Reading a render texture back failed: " + device_->Error());
    device_->SetTarget(previous);
    return ok ? image : RgbaImage();
}

}  // namespace engine::render::backend
