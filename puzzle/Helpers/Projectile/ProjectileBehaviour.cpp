/*
 * Evaluates the arc directly from the pose stored by Shoot, so positions don't build up error from
 * step to step. Physics steps move Position and report hits, while render updates move the visible
 * transform on their own clock.
 */
#include "puzzle/Helpers/Projectile/ProjectileBehaviour.h"

#include <cmath>
#include <numbers>

#include "engine/core/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace HelperClasses::Projectile {

using engine::Quaternion;
using engine::Vector3;

void ProjectileBehaviour::Initialize(float speed, std::shared_ptr<IHitTestProvider> provider, float gravityValue,
                                     float physicsStepTime) {
    PhysicsStepTime = physicsStepTime;
    velocity = speed;
    gravity = gravityValue;
    hitTestProvider = std::move(provider);
    // Keeps OnUpdate idle until Shoot has captured the starting pose.
    IsStarted = false;
}

void ProjectileBehaviour::Shoot() {
    auto& transform = GetSceneObject().GetTransform();
    InitialPosition = Position = transform.Position();
    InitialRotation = Rotation = transform.EulerAngles();
    IsStarted = true;
}

Vector3 ProjectileBehaviour::CalcPosition(float time) const {
    return CalcPosition(InitialPosition, InitialRotation, time, velocity, gravity);
}

Vector3 ProjectileBehaviour::CalcPosition(const Vector3& position, const Vector3& eulerAngles, float time, float speed,
                                          float gravityValue) {
    const float pitch = eulerAngles.x * std::numbers::pi_v<float> / 180.f;
    // Positive pitch aims downwards, hence the minus. With pitch -30, speed 10, gravity -10 and
    // time 1, y is -5 + 5 = 0 and z is about 8.66.
    const Vector3 local{0.f, 0.5f * gravityValue * time * time - std::sin(pitch) * speed * time,
                        std::cos(pitch) * speed * time};
    // Pitch is already in the local components, so only yaw and roll are applied here.
    return position + Quaternion::Euler(0.f, eulerAngles.y, eulerAngles.z) * local;
}

void ProjectileBehaviour::UpdatePhysics(float /*stepTime*/) {
    const Vector3 next = CalcPosition(PhysicsTime);
    if (hitTestProvider) {
        // The cast runs from the previous point towards the new one, and Position changes only
        // afterwards, so handlers of OnHitCollider still see the previous point.
        auto hits = hitTestProvider->Cast(Position, next - Position);
        if (!hits.empty()) OnHitCollider(*this, hits);
    }
    Position = next;
}

void ProjectileBehaviour::UpdateRender(float /*stepTime*/) {
    GetSceneObject().GetTransform().SetPosition(CalcPosition(RenderTime));
}

void ProjectileBehaviour::OnDestroy() {
    // Leaves the transform at the last physics state, which can differ from the last rendered one.
    GetSceneObject().GetTransform().SetPositionAndRotation(Position, Quaternion::Euler(Rotation));
}

ENGINE_REGISTER_TYPE(ProjectileBehaviour) {
    r.Name("HelperClasses.Projectile.ProjectileBehaviour").Base<UpdateBehaviour>();
    r.Field("velocity", &ProjectileBehaviour::velocity);
    r.Field("gravity", &ProjectileBehaviour::gravity);
}

}  // namespace HelperClasses::Projectile
