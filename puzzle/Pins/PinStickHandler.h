#pragma once
// The pin the player taps: when no other pin still in lies across its way out, it slides out, opens
// the pin handlers it touches and falls away; otherwise it bounces and stays.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"

namespace Sprocklet::Pipes {

class PinHandler;

class PinStickHandler : public engine::content::SerializedComponent<PinStickHandler> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;

    static constexpr const char* TutorialTextKey = "label_tutorial_tap_to_pull_out";
    static constexpr const char* OpenSound = "pin_open";
    static constexpr const char* CollisionSound = "pin_collision";
    static constexpr const char* ReleaseEffect = "Pin_Release";
    static constexpr const char* StuckEffect = "Pin_Stack";
    static constexpr float CollisionDelay = 0.22f;
    static constexpr float SlideTime = 0.35f;
    static constexpr float DeactivateDelay = 1.f;
    static constexpr float FallForce = 1200.f;
    static constexpr float FallTorque = 800.f;
    static constexpr float StepForce = -100.f;

    Ref<engine::scene::SceneObject> pinStickModel;
    Ref<engine::scene::SceneObject> tapHand;
    // The y size of the pin's own box collider.
    float pinLength = 0.f;
    std::vector<Ref<PinHandler>> pins;
    float hitDistance = 0.f;
    bool isReleased = false;
    // The bounce.
    engine::tween::Sequence sequence;
    engine::tween::Sequence sequenceTap;
    Ref<engine::physics3d::Rigidbody> rigidBody;
    Ref<engine::render::ParticleSystem> stuckVfx;
    Ref<engine::render::ParticleSystem> releaseVfx;
    // The object of the tutorial caption shown now, if any.
    Ref<engine::scene::SceneObject> announcer;
    float duration = 0.5f;
    float bounceSize = 1.2f;

    // A pull: the release when the way is free, else the bounce. Nothing once out or while bouncing.
    void OnFingerTouch();
    // Free when the ray along the pin's way out meets no pin that is still in; else hitPoint is where it met one.
    bool CanReleasePin(engine::Vector3& hitPoint);
    virtual void TryShowTutorial();

    PinStickHandler() = default;
    PinStickHandler(const PinStickHandler&) = delete;  // cloned from its registered fields

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(engine::physics3d::Collider& other) override;

private:
    void Release();
    void Bounce(const engine::Vector3& hitPoint);
    void OnSlideComplete();
    void OnBounceHit();
    void HideTutorial();
    void StartHandPulse();
    // Instantiates an effect of the asset service under the running level; null when there is none.
    static engine::render::ParticleSystem* SpawnEffect(const char* effect);

    engine::Vector3 bounceHitPoint;
    engine::Vector3 handScale = engine::Vector3::One();
    bool handPulsing = false;
};
ENGINE_DECLARE_TYPE(PinStickHandler);

}  // namespace Sprocklet::Pipes
