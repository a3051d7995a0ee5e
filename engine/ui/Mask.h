#pragma once
// Clipping of a UI subtree. `RectMask2D` clips its children to its own rectangle; `Mask` clips them
// to the shape of the graphic on its object (the alpha of its image's sprite, or the whole rectangle
// of any other graphic), and shows that graphic itself only with `showMaskGraphic`. Both clip drawing
// and pointer hits: a point outside the visible part of a child does not hit it.
#include <optional>

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

class Graphic;
class RectTransform;

class RectMask2D : public scene::Cloneable<RectMask2D> {
    ENGINE_TYPE_FRIEND(RectMask2D);

public:
    RectTransform* GetRectTransform() const;
    // Whether a screen point lies inside the clipping rectangle.
    bool IsRaycastLocationValid(const Vector2& screenPoint, const render::Camera* eventCamera) const;
};
ENGINE_DECLARE_TYPE(RectMask2D);

class Mask : public scene::Cloneable<Mask> {
    ENGINE_TYPE_FRIEND(Mask);

public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    // The graphic on the same object that gives the shape; null: the mask clips nothing away.
    Graphic* MaskGraphic() const;
    // Enabled with a live graphic.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(const Vector2& screenPoint, const render::Camera* eventCamera) const;

    // How much of `graphic` covers a point of its rectangle (0..1 across and up): its sprite's or
    // texture's alpha there, 1 without a readable picture.
    static float Coverage(const Graphic& graphic, const Vector2& unit);

private:
    bool showMaskGraphic_ = true;
};
ENGINE_DECLARE_TYPE(Mask);

}  // namespace engine::ui
