/*
 * Setters that mark a rebuild only on a real change, and native sizing from sprite or texture
 * pixels.
 */
#include "engine/ui/Image.h"

#include "engine/core/math/Mathf.h"

namespace engine::ui {

void Image::SetSprite(std::shared_ptr<render::Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetFillAmount(float amount) {
    const float clamped = Mathf::Clamp01(amount);
    // Compared after clamping, so setting 1.5 on a full image marks nothing.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!sprite_ || !rt) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(sprite_->Rect().Size());
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!texture_ || !rt) return;
    // Joined anchors make the size delta the absolute size, whatever the parent's size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

}  // namespace engine::ui
