#pragma once
// The character who strikes the meter: each PowerMeterOnHitStart picks that hit's effect template
// and fires the hit's trigger ("HitLight", "HitMedium" with the god rays, "HitHeavy"). Charging and
// Discharge are called by the character's own animations at the charge and the strike; the strike
// spawns the chosen effect on the character's layer. Subscribed only while enabled.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "meta/PowerMeter/PowerMeterCharacterEffects.h"

namespace Modules::UiKit::PowerMeter {

class PowerMeterCharacterController : public engine::content::SerializedComponent<PowerMeterCharacterController> {
public:
    static const int HitLight;
    static const int HitMedium;
    static const int HitHeavy;

    PowerMeterCharacterController() = default;
    PowerMeterCharacterController(const PowerMeterCharacterController&) = delete;  // cloned from its registered fields

    virtual void Discharge();
    virtual void Charging();
    virtual void PlayHit();
    virtual void PlaySuperHit();
    virtual void PlayMegaHit();
    virtual void PowerMeter_OnHitStart(int hits);
    // Chooses the hit's effect template (none, with an error, when the template lacks the hit) and
    // destroys the previous hit's effect.
    virtual void SetHitEffect(int hits);
    virtual void PlayHitEffect();

    engine::scene::SceneObject* HitEffect() const { return hitEffect.Get(); }

    // Authored.
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<PowerMeterCharacterEffects> effects;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Trigger(int id);

    std::shared_ptr<engine::scene::SceneObject> hitEffectBlueprint;
    engine::Ref<engine::scene::SceneObject> hitEffect;
    Trellon::Ioc::SubscriptionToken onHitStartToken;
};

ENGINE_DECLARE_TYPE(PowerMeterCharacterController);

}  // namespace Modules::UiKit::PowerMeter
