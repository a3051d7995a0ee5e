/*
 * Drives the two hooks that subclasses override from the time service's frame delta, keeping
 * separate physics and render clocks.
 */
#include "puzzle/Helpers/Projectile/UpdateBehaviour.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/Hub/ServicesHub.h"

namespace HelperClasses::Projectile {

void UpdateBehaviour::Initialize(float physicsStepTime) {
    PhysicsStepTime = physicsStepTime;
    IsStarted = true;
}

void UpdateBehaviour::OnWake() {
    // A time service assigned before waking is kept.
    if (!TimeService) TimeService = Vexo::Services::ServicesHub::Instance().TimeService();
}

void UpdateBehaviour::OnUpdate() {
    if (!IsStarted) return;
    if (!TimeService) {
        engine::Log::Error("UpdateBehaviour on '" + GetSceneObject().Name() + "' has no time service; it stops");
        // Stopping here means the error is logged once rather than every frame.
        IsStarted = false;
        return;
    }
    if (PhysicsStepTime <= 0.f) {
        // A step of 0 would never end the loop below.
        engine::Log::Error("UpdateBehaviour on '" + GetSceneObject().Name() +
                           "' needs a positive physics step; it stops");
        IsStarted = false;
        return;
    }
    const float delta = TimeService->DeltaTime();
    // With a step of 0.25, a delta of 0.5 and 0.125 carried over, 0.625 is available: two steps
    // run and 0.125 is carried on.
    float available = delta + physicsTimeLeft;
    while (available >= PhysicsStepTime) {
        UpdatePhysics(PhysicsStepTime);
        // The clock moves after the step, so UpdatePhysics sees the time at which its step begins.
        PhysicsTime += PhysicsStepTime;
        available -= PhysicsStepTime;
    }
    physicsTimeLeft = available;
    UpdateRender(delta);
    RenderTime += delta;
}

ENGINE_REGISTER_TYPE(UpdateBehaviour) {
    r.Name("HelperClasses.Projectile.UpdateBehaviour").Base<engine::scene::Component>();
}

}  // namespace HelperClasses::Projectile
