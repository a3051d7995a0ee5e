/*
 * Runs the base projectile's physics or render update first, then turns towards the arc's point
 * one step later.
 */
#include "puzzle/Helpers/Projectile/OrientedProjectileBehaviour.h"

#include "engine/core/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace HelperClasses::Projectile {

void OrientedProjectileBehaviour::UpdatePhysics(float stepTime) {
    ProjectileBehaviour::UpdatePhysics(stepTime);
    // The base update has just set Position to the point at PhysicsTime, and the clock advances
    // only after this method returns, so the difference spans exactly one step ahead.
    const engine::Vector3 ahead = CalcPosition(PhysicsTime + stepTime) - Position;
    Rotation = engine::Quaternion::LookRotation(ahead).EulerAngles();
}

void OrientedProjectileBehaviour::UpdateRender(float stepTime) {
    ProjectileBehaviour::UpdateRender(stepTime);
    GetSceneObject().GetTransform().LookAt(CalcPosition(RenderTime + stepTime));
}

ENGINE_REGISTER_TYPE(OrientedProjectileBehaviour) {
    r.Name("HelperClasses.Projectile.OrientedProjectileBehaviour").Base<ProjectileBehaviour>();
}

}  // namespace HelperClasses::Projectile
