/*
 * Decides whether a screen point passes a mask. Both masks turn the point into 0..1 coordinates of
 * their rectangle through UnitPoint and reject what lies outside. RectMask2D stops there, while
 * Mask goes on to Coverage, which reads the alpha of its graphic's texture at that spot. A mask
 * without the parts it needs lets the point through.
 */
#include "engine/ui/Mask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(RectMask2D) {
    r.Name("engine.ui.RectMask2D").Base<scene::Component>();
}

ENGINE_REGISTER_TYPE(Mask) {
    r.Name("engine.ui.Mask").Base<scene::Component>();
    r.Field("showMaskGraphic", &Mask::showMaskGraphic_);
}

namespace {

// The point in `rt`'s rectangle as 0..1 across and up; empty when the screen point misses the plane.
std::optional<Vector2> UnitPoint(const RectTransform& rt, const Vector2& screenPoint, const render::Camera* camera) {
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera);
    if (!local) return std::nullopt;
    const Rect rect = rt.GetRect();
    // An empty rectangle would divide by zero; this point lies outside the unit square, so callers
    // treat it as a miss.
    if (rect.width <= 0.f || rect.height <= 0.f) return Vector2(-1.f, -1.f);
    // Measured from the lower-left corner, wherever the pivot is: XMin -50, width 100 and local x
    // 25 give 0.75.
    return Vector2((local->x - rect.XMin()) / rect.width, (local->y - rect.YMin()) / rect.height);
}

bool InUnitSquare(const std::optional<Vector2>& u) {
    return u && u->x >= 0.f && u->x <= 1.f && u->y >= 0.f && u->y <= 1.f;
}

// Alpha of a texel of a readable texture at texture coordinates (v up, rows bottom first).
float TexelAlpha(const render::Texture2D& texture, float u, float v) {
    const int w = texture.Width(), h = texture.Height();
    if (w < 1 || h < 1) return 1.f;
    // The far edge needs the clamp: u = 1 on a 64 texel row gives 64, one past the last index, and
    // becomes 63.
    const int x = std::clamp(static_cast<int>(std::floor(u * w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * h)), 0, h - 1);
    return texture.GetPixel32(x, y).a / 255.f;
}

}  // namespace

RectTransform* RectMask2D::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const render::Camera* eventCamera) const {
    const RectTransform* rt = GetRectTransform();
    return !rt || InUnitSquare(UnitPoint(*rt, screenPoint, eventCamera));
}

Graphic* Mask::MaskGraphic() const {
    Graphic* g = GetSceneObject().GetComponent<Graphic>();
    return g && g->IsActiveAndEnabled() ? g : nullptr;
}

bool Mask::MaskEnabled() const {
    return IsActiveAndEnabled() && MaskGraphic() != nullptr;
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const render::Camera* eventCamera) const {
    const Graphic* g = MaskGraphic();
    const RectTransform* rt = g ? g->GetRectTransform() : nullptr;
    // A mask that is off, or has no active graphic, filters nothing.
    if (!IsActiveAndEnabled() || !rt) return true;
    const auto u = UnitPoint(*rt, screenPoint, eventCamera);
    // The square test comes first because it also rules out an empty u, which must not be
    // dereferenced. Any alpha above zero lets the point in.
    return InUnitSquare(u) && Coverage(*g, *u) > 0.f;
}

float Mask::Coverage(const Graphic& graphic, const Vector2& unit) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const auto& sprite = image->GetSprite();
        const render::Texture2D* texture = sprite ? sprite->GetTexture().get() : nullptr;
        if (!texture || texture->Width() < 1 || texture->Height() < 1) return 1.f;
        const Rect r = sprite->Rect();
        // Goes from the sprite's rectangle to the whole texture: x 32, width 64 and unit x 0.5
        // give texel 64, which is 0.5 of a 128 wide texture.
        return TexelAlpha(*texture, (r.x + unit.x * r.width) / texture->Width(),
                          (r.y + unit.y * r.height) / texture->Height());
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        const auto* texture = dynamic_cast<const render::Texture2D*>(raw->GetTexture().get());
        // Null or another kind of texture has no texels to read here, so the whole rectangle
        // counts as covered.
        if (!texture) return 1.f;
        const Rect& uv = raw->UvRect();
        return TexelAlpha(*texture, uv.x + unit.x * uv.width, uv.y + unit.y * uv.height);
    }
    return 1.f;
}

}  // namespace engine::ui
