#pragma once
// Keeps a 2D box collider fitted to a UI rectangle: size = the rectangle's size, offset = its centre,
// in the rectangle's own coordinates, whenever the rectangle's dimensions change.
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Modules::General::Utilities {

class Box2dColliderScaler : public engine::scene::Cloneable<Box2dColliderScaler> {
public:
    // Fills the missing references from this object, then fits the collider.
    void Reset();
    // Fits the collider when both references are set.
    void Fit();

    engine::Ref<engine::ui::RectTransform> rootTransform;
    engine::Ref<engine::physics2d::BoxCollider2D> rootCollider;

protected:
    void OnRectTransformDimensionsChange() override { Fit(); }
    void RemapReferences(engine::scene::Remapper& remapper) override;
};

}  // namespace Modules::General::Utilities
