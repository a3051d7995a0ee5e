#pragma once
// Advances a fixed-step simulation alongside the frame rate: every frame runs as many physics steps
// as the frame's time (plus what was carried over) holds, then one render update.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "services/Prefs/ITimeService.h"

namespace HelperClasses::Projectile {

class UpdateBehaviour : public engine::content::SerializedComponent<UpdateBehaviour> {
public:
    // Sets the step and starts the updates.
    void Initialize(float physicsStepTime);

    std::shared_ptr<Vexo::Services::ITimeService> TimeService;
    float PhysicsTime = 0.f;
    float RenderTime = 0.f;
    float PhysicsStepTime = 0.f;
    float physicsTimeLeft = 0.f;
    bool IsStarted = false;

protected:
    void OnWake() override;
    void OnUpdate() override;

    virtual void UpdatePhysics(float /*stepTime*/) {}
    virtual void UpdateRender(float /*stepTime*/) {}
};
ENGINE_DECLARE_TYPE(UpdateBehaviour);

}  // namespace HelperClasses::Projectile
