/*
 * Asks the physics engine, once on wake, to ignore one pair of colliders.
 */
#include "puzzle/Helpers/IgnoreCollisions.h"

#include "engine/core/base/Log.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/SceneObject.h"

namespace HelperClasses {

void IgnoreCollisions::OnWake() {
    auto* own = GetComponent<engine::physics3d::Collider>();
    auto* other = with.Get();
    // Both colliders must be present by now: if either is missing the error is logged and the pair
    // is left as it was, with no later retry.
    if (!own || !other) {
        engine::Log::Error("IgnoreCollisions on '" + GetSceneObject().Name() + "' needs a collider and 'with'");
        return;
    }
    engine::physics3d::Physics::IgnoreCollision(*own, *other);
}

ENGINE_REGISTER_TYPE(IgnoreCollisions) {
    r.Name("HelperClasses.IgnoreCollisions").Base<engine::scene::Component>();
    r.Field("with", &IgnoreCollisions::with);
}

}  // namespace HelperClasses
