/*
 * Turns colour and material changes into dirty flags, and looks up the parents for the canvas and
 * the group alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Graphic::SetColor(const Color& color) {
    // An equal colour leaves the flag alone, which also covers SetAlpha, as it goes through here.
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetMaterial(std::shared_ptr<render::Material> material) {
    material_ = std::move(material);
    SetMaterialDirty();
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject().GetComponentInParent<Canvas>(true);
}

float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::GroupAlpha(GetSceneObject());
}

}  // namespace engine::ui
