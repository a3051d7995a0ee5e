// The texture cache: each engine texture's device texture, made again when its pixels or size change.
#include <SDL.h>
#include <SDL_ttf.h>
#include "engine/render/backend/RenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/device/IDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/RenderBackendInternal.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/LabelLayout.h"

namespace engine::render::backend {

// Keeps textures_, which maps an engine texture's address to its device texture and the size,
// version and owner that go with it. TextureOf is the way in for shared textures: it drops an
// entry whose owner has died, hands render textures to TargetOf, and uploads a Texture2D again
// when its version or size differs from the cached one. TargetOf makes the texture a camera draws
// into and leaves the owner for TextureOf to fill in. When the device refuses a texture, both
// erase the entry and return null, so the next call tries again.
DeviceTexture* RenderBackend::TargetOf(Texture& texture) {
    CachedTexture& cached = textures_[&texture];
    if (cached.texture && (cached.width != texture.Width() || cached.height != texture.Height())) {
        DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    // Reached for a new entry and for one whose size has just changed; what was drawn in the old
    // texture is not carried over.
    if (!cached.texture) {
        cached.texture = device_->CreateTexture(texture.Width(), texture.Height(), SDL_TEXTUREACCESS_TARGET);
        cached.width = texture.Width();
        cached.height = texture.Height();
        if (!cached.texture) {
            Missing("render texture \"" + texture.Name() + "\"");
            textures_.erase(&texture);
            return nullptr;
        }
        device_->SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    return cached.texture;
}

DeviceTexture* RenderBackend::TextureOf(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    // An entry whose texture died may share its address with a new one.
    auto found = textures_.find(texture.get());
    // Without this check a new texture at a reused address could match the dead one's version and
    // size and be drawn with its pixels.
    if (found != textures_.end() && found->second.owner.expired()) {
        DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
    if (dynamic_cast<RenderTexture*>(texture.get())) {
        DeviceTexture* t = TargetOf(*texture);
        if (t) textures_[texture.get()].owner = texture;
        return t;
    }
    auto* tex2d = dynamic_cast<Texture2D*>(texture.get());
    if (!tex2d) return nullptr;
    CachedTexture& cached = textures_[texture.get()];
    cached.owner = texture;
    // The cached version is the texture's plus one: version 0 is stored as 1, so a stored 0 cannot
    // pass for an upload of version 0.
    if (cached.texture && cached.version == tex2d->Version() + 1 && cached.width == tex2d->Width() &&
        cached.height == tex2d->Height())
        return cached.texture;
    // A new version at the same size keeps the device texture and refills its pixels; a new size
    // needs another texture.
    if (cached.texture && (cached.width != tex2d->Width() || cached.height != tex2d->Height())) {
        DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    const int w = tex2d->Width(), h = tex2d->Height();
    if (!cached.texture) {
        cached.texture = device_->CreateTexture(w, h, SDL_TEXTUREACCESS_STATIC);
        if (!cached.texture) {
            textures_.erase(texture.get());
            return nullptr;
        }
        device_->SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        device_->SetTextureScaleMode(cached.texture,
                                     tex2d->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // Textures keep the bottom row first; SDL wants the top row first.
    const auto& pixels = tex2d->GetPixels32();
    // With h = 4, row 0 lands in row 3 and row 3 in row 0. The copy relies on the texture holding
    // w times h pixels.
    std::vector<Color32> flipped(pixels.size());
    for (int row = 0; row < h; ++row)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * w, w,
                    flipped.begin() + static_cast<ptrdiff_t>(h - 1 - row) * w);
    device_->UpdateTexture(cached.texture, flipped.data(), w * 4);
    // The same top-first pixels go to the atlas under the native texture, the key by which
    // DestroyTexture later makes the atlas forget them.
    if (atlas_)
        atlas_->Put(SdlDevice::Native(cached.texture), flipped.data(), w, h, tex2d->Filter() != FilterMode::Point);
    cached.version = tex2d->Version() + 1;
    cached.width = w;
    cached.height = h;
    return cached.texture;
}

}  // namespace engine::render::backend
