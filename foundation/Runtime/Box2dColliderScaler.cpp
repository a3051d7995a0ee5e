/*
 * Copies a UI rectangle's size and centre onto a box collider. Reset looks up only the references
 * still empty before fitting, and Fit leaves the collider alone until both exist.
 */
#include "foundation/Runtime/Box2dColliderScaler.h"

#include "engine/scene/Remapper.h"

namespace Modules::General::Utilities {

void Box2dColliderScaler::Reset() {
    if (!rootTransform) rootTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!rootCollider) rootCollider = GetComponent<engine::physics2d::BoxCollider2D>();
    Fit();
}

void Box2dColliderScaler::Fit() {
    engine::ui::RectTransform* rect = rootTransform.Get();
    engine::physics2d::BoxCollider2D* collider = rootCollider.Get();
    if (!rect || !collider) return;
    const engine::Rect area = rect->GetRect();
    collider->SetSize(engine::Vector2(area.width, area.height));
    // The rectangle's origin need not be its centre: a 100 by 40 area starting at (0, 0) gives the
    // offset (50, 20).
    collider->SetOffset(area.Center());
}

void Box2dColliderScaler::RemapReferences(engine::scene::Remapper& remapper) {
    remapper.Remap(rootTransform);
    remapper.Remap(rootCollider);
}

}  // namespace Modules::General::Utilities
