// UI clipping: rect masks narrow the renderer's clip rectangle; image masks draw their children into
// a layer of the pass's size, multiply it by the mask graphic's coverage and lay it over the target.
// Everything goes through SDL's renderer API (targets, clip rectangles, read-back), so it works on
// whichever renderer draws.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/render/backend/DrawDevice.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::render::backend {

namespace {

// The pixel box of a quad, edges rounded to pixel boundaries.
SDL_Rect BoxOf(const std::vector<Vector2>& corners) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const int l = static_cast<int>(std::lround(x0)), t = static_cast<int>(std::lround(y0));
    return SDL_Rect{l, t, static_cast<int>(std::lround(x1)) - l, static_cast<int>(std::lround(y1)) - t};
}

// Intersects `box` with the clip (when set); false when nothing is left.
bool Narrow(SDL_Rect& box, const SDL_Rect* clip) {
    if (box.w <= 0 || box.h <= 0) return false;
    if (!clip) return true;
    SDL_Rect out;
    if (!SDL_IntersectRect(&box, clip, &out)) return false;
    box = out;
    return true;
}

// A texture of exactly w x h, made again when the size changed.
DeviceTexture* Sized(DrawDevice& device, DeviceTexture*& texture, int& tw, int& th, int w, int h, int access) {
    if (texture && (tw != w || th != h)) {
        device.DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        texture = device.CreateTexture(w, h, static_cast<SDL_TextureAccess>(access));
        if (!texture) return nullptr;
        device.SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        tw = w;
        th = h;
    }
    return texture;
}

}  // namespace

void RenderBackend::ApplyClip() {
    if (!clip_) {
        device_->SetClipRect(nullptr);
        return;
    }
    const SDL_Rect r{clip_->x, clip_->y, clip_->w, clip_->h};
    device_->SetClipRect(&r);
}

void RenderBackend::ReleaseMaskLayers() {
    for (MaskLayer& layer : maskLayers_) {
        if (layer.target) device_->DestroyTexture(layer.target);
        if (layer.result) device_->DestroyTexture(layer.result);
    }
    maskLayers_.clear();
}

void RenderBackend::DrawUiTree(scene::SceneObject& object, const View* view) {
    if (!object.ActiveSelf()) return;
    const ui::Mask* mask = nullptr;
    for (const ui::Mask* m : object.GetComponents<ui::Mask>())
        if (!mask && m->MaskEnabled()) mask = m;
    const ui::Graphic* hidden = mask && !mask->ShowMaskGraphic() ? mask->MaskGraphic() : nullptr;
    for (ui::Graphic* graphic : object.GetComponents<ui::Graphic>())
        if (graphic != hidden && graphic->IsActiveAndEnabled()) DrawGraphic(*graphic, view);

    const std::optional<ClipRect> saved = clip_;
    for (const ui::RectMask2D* m : object.GetComponents<ui::RectMask2D>()) {
        const ui::RectTransform* rt = m->GetRectTransform();
        if (!m->IsActiveAndEnabled() || !rt) continue;
        SDL_Rect box = BoxOf(PixelCorners(*rt, view));
        const SDL_Rect current = clip_ ? SDL_Rect{clip_->x, clip_->y, clip_->w, clip_->h} : SDL_Rect{};
        if (!Narrow(box, clip_ ? &current : nullptr)) {
            clip_ = saved;  // nothing of the children is visible
            return;
        }
        clip_ = ClipRect{box.x, box.y, box.w, box.h};
    }
    ApplyClip();
    if (mask) {
        DrawMaskedChildren(object, *mask, view);
    } else {
        for (size_t i = 0, n = object.ChildCount(); i < n; ++i) DrawUiTree(object.Child(i), view);
    }
    clip_ = saved;
    ApplyClip();
}

void RenderBackend::DrawMaskedChildren(scene::SceneObject& object, const ui::Mask& mask, const View* view) {
    const ui::Graphic* graphic = mask.MaskGraphic();
    const ui::RectTransform* rt = graphic ? graphic->GetRectTransform() : nullptr;
    if (!rt || object.ChildCount() == 0) return;
    DeviceTexture* target = device_->Target();
    const SDL_Rect viewport = device_->Viewport();
    if (viewport.w < 1 || viewport.h < 1) return;

    // Only the part under the mask (and inside the clip) is drawn and read back.
    const std::vector<Vector2> corners = PixelCorners(*rt, view);
    SDL_Rect box = BoxOf(corners);
    const SDL_Rect bounds{0, 0, viewport.w, viewport.h};
    const SDL_Rect current = clip_ ? SDL_Rect{clip_->x, clip_->y, clip_->w, clip_->h} : bounds;
    if (!Narrow(box, &current) || !Narrow(box, &bounds)) return;

    if (maskLayers_.size() <= maskDepth_) maskLayers_.resize(maskDepth_ + 1);
    MaskLayer& layer = maskLayers_[maskDepth_];
    DeviceTexture* drawn =
        Sized(*device_, layer.target, layer.width, layer.height, viewport.w, viewport.h, SDL_TEXTUREACCESS_TARGET);
    DeviceTexture* result =
        Sized(*device_, layer.result, layer.resultWidth, layer.resultHeight, box.w, box.h, SDL_TEXTUREACCESS_STREAMING);
    if (!drawn || !result) {
        Missing("a mask layer (" + device_->Error() + ")");
        for (size_t i = 0, n = object.ChildCount(); i < n; ++i) DrawUiTree(object.Child(i), view);
        return;
    }

    // Children over transparent black: the layer holds their colour premultiplied by their alpha.
    device_->SetTarget(drawn);
    device_->SetViewport(nullptr);
    const std::optional<ClipRect> outer = clip_;
    clip_ = ClipRect{box.x, box.y, box.w, box.h};
    ApplyClip();
    device_->SetDrawBlendMode(SDL_BLENDMODE_NONE);
    device_->SetDrawColor(0, 0, 0, 0);
    device_->FillRect(&box);
    device_->SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    ++maskDepth_;
    for (size_t i = 0, n = object.ChildCount(); i < n; ++i) DrawUiTree(object.Child(i), view);
    --maskDepth_;
    // A nested mask may have grown the pool: the reference above may be stale.
    MaskLayer& own = maskLayers_[maskDepth_];

    std::vector<Uint8> pixels(static_cast<size_t>(box.w) * box.h * 4);
    const bool read = device_->ReadPixels(&box, pixels.data(), box.w * 4);
    device_->SetTarget(target);
    device_->SetViewport(&viewport);
    clip_ = outer;
    ApplyClip();
    if (!read) {
        Missing("a mask layer's pixels (" + device_->Error() + ")");
        return;
    }

    // Pixel centre -> the mask rect's unit square (bl origin, u along the bottom edge, v up the side).
    const Vector2 o = corners[0], ax = corners[3] - corners[0], ay = corners[1] - corners[0];
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::abs(det) < 1e-6f) return;
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            Uint8* p = &pixels[(static_cast<size_t>(y) * box.w + x) * 4];
            if (p[3] == 0) continue;
            const Vector2 d(box.x + x + 0.5f - o.x, box.y + y + 0.5f - o.y);
            const float u = (d.x * ay.y - d.y * ay.x) / det, v = (ax.x * d.y - ax.y * d.x) / det;
            const float cover = u < 0.f || u > 1.f || v < 0.f || v > 1.f ? 0.f : ui::Mask::Coverage(*graphic, {u, v});
            const float a = p[3] / 255.f;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<Uint8>(std::clamp(p[k] / a, 0.f, 255.f) + 0.5f);
            p[3] = static_cast<Uint8>(std::clamp(p[3] * cover, 0.f, 255.f) + 0.5f);
        }
    device_->UpdateTexture(own.result, pixels.data(), box.w * 4);
    device_->Copy(own.result, nullptr, &box);
}

}  // namespace engine::render::backend
