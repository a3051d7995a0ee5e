#pragma once
// A projectile on a closed-form arc that tests for hits along its path between physics steps.
#include <memory>
#include <vector>

#include "engine/core/meta/Event.h"
#include "puzzle/Helpers/Projectile/ProjectileHitTest.h"
#include "puzzle/Helpers/Projectile/UpdateBehaviour.h"

namespace HelperClasses::Projectile {

class ProjectileBehaviour : public engine::content::SerializedComponent<ProjectileBehaviour, UpdateBehaviour> {
public:
    // Sets the step, speed, gravity and hit test, and leaves the projectile stopped.
    void Initialize(float velocity, std::shared_ptr<IHitTestProvider> hitTestProvider, float gravity,
                    float physicsStepTime);
    // Starts from the object's world position and Euler angles.
    void Shoot();
    // The arc at a time since the shot.
    engine::Vector3 CalcPosition(float time) const;
    // Pitch is eulerAngles.x in degrees; a falling arc needs a negative gravity.
    static engine::Vector3 CalcPosition(const engine::Vector3& position, const engine::Vector3& eulerAngles, float time,
                                        float velocity, float gravity);

    engine::Event<ProjectileBehaviour&, const std::vector<HitTestResult>&> OnHitCollider;
    engine::Vector3 Position;
    engine::Vector3 Rotation;
    std::shared_ptr<IHitTestProvider> hitTestProvider;
    float velocity = 0.f;
    float gravity = 0.f;
    engine::Vector3 InitialPosition;
    engine::Vector3 InitialRotation;

protected:
    void UpdatePhysics(float stepTime) override;
    void UpdateRender(float stepTime) override;
    void OnDestroy() override;
};
ENGINE_DECLARE_TYPE(ProjectileBehaviour);

}  // namespace HelperClasses::Projectile
