/*
 * Turns hit messages into the character's animation and a spawned strike effect. The work is split
 * in time: the start message picks the effect template and fires an animator trigger, and the
 * animation later calls Discharge, which creates the effect from the template picked earlier. The
 * template and the last spawned effect are the state shared between the two moments, and the next
 * hit replaces the first and destroys the second.
 */
#include "meta/PowerMeter/PowerMeterCharacterController.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "meta/PowerMeter/PowerMeterController.h"
#include "meta/PowerMeter/PowerMeterMessages.h"

namespace Modules::UiKit::PowerMeter {

using C = PowerMeterCharacterController;
using Trellon::Ioc::EventDispatcher;

// Hashed once at startup, so Trigger passes an integer instead of looking up a string at each hit.
// The names must match the triggers in the animator.
const int PowerMeterCharacterController::HitLight = engine::anim::Animator::StringToHash("HitLight");
const int PowerMeterCharacterController::HitMedium = engine::anim::Animator::StringToHash("HitMedium");
const int PowerMeterCharacterController::HitHeavy = engine::anim::Animator::StringToHash("HitHeavy");

ENGINE_REGISTER_TYPE(PowerMeterCharacterController) {
    r.Name("Modules.UiKit.PowerMeterCharacterController").Base<engine::scene::Component>();
    r.Field("animator", &C::animator).Field("effects", &C::effects);
    // Called by the character's animations at the charge and the strike.
    r.Method("Charging", &C::Charging).Method("Discharge", &C::Discharge);
}

void PowerMeterCharacterController::OnEnable() {
    if (auto* e = effects.Get()) e->StopAll();
    engine::Ref<C> self(this);
    onHitStartToken =
        EventDispatcher::Subscribe<PowerMeterOnHitStart>(GetOwner(), [self](const PowerMeterOnHitStart& e) {
            if (self) self->PowerMeter_OnHitStart(e.hitCount);
        });
}

void PowerMeterCharacterController::OnDisable() {
    if (auto* e = effects.Get()) e->StopAll();
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this);
    // Clearing the token after unsubscribing leaves no stale subscription behind when OnEnable
    // makes a new one.
    EventDispatcher::Unsubscribe(onHitStartToken);
    onHitStartToken = {};
}

void PowerMeterCharacterController::Trigger(int id) {
    if (auto* a = animator.Get()) a->SetTrigger(id);
}

void PowerMeterCharacterController::Charging() {
    if (auto* e = effects.Get())
        if (auto* p = e->Charging()) p->Play();
}

void PowerMeterCharacterController::Discharge() {
    PlayHitEffect();
}

void PowerMeterCharacterController::PlayHit() {
    Trigger(HitLight);
}

void PowerMeterCharacterController::PlaySuperHit() {
    Trigger(HitMedium);
    if (auto* e = effects.Get())
        if (auto* p = e->GodRays()) p->Play();
}

void PowerMeterCharacterController::PlayMegaHit() {
    Trigger(HitHeavy);
}

void PowerMeterCharacterController::PowerMeter_OnHitStart(int hits) {
    // Must come before the trigger, since the animation it starts ends up in Discharge, which
    // spawns whatever template is set by then.
    SetHitEffect(hits);
    switch (hits) {
        case 1:
            PlayHit();
            break;
        case 2:
            PlaySuperHit();
            break;
        case 3:
            PlayMegaHit();
            break;
        // Other hit numbers fire no trigger, though SetHitEffect has already run for them.
        default:
            break;
    }
}

void PowerMeterCharacterController::SetHitEffect(int hits) {
    const auto* e = effects.Get();
    // Without an effects component the count is 0, so each hit takes the error branch and the
    // template is cleared.
    const int count = e ? static_cast<int>(e->States().size()) : 0;
    // Hits are 1-based: with three states, hit 3 reads entry 2 and hit 4 is refused.
    if (hits >= 1 && hits <= count) {
        hitEffectBlueprint = e->States()[static_cast<size_t>(hits - 1)].HitEffectBlueprint();
    } else {
        engine::Log::Error("Power meter character: the template has no hit effect for hit " + std::to_string(hits) +
                           ".");
        // Cleared so that a later strike spawns nothing instead of repeating the previous hit's
        // effect.
        hitEffectBlueprint = nullptr;
    }
    if (hitEffect) engine::scene::Destroy(hitEffect);
    hitEffect = {};
}

void PowerMeterCharacterController::PlayHitEffect() {
    if (!hitEffectBlueprint) return;
    // The parent may be null, either because there is no effects component or because it has no
    // root.
    auto* parent = effects ? effects->HitEffectRoot() : nullptr;
    auto& made = engine::scene::Instantiate(hitEffectBlueprint.get(), parent);
    // The new object takes the character's layer, so it is drawn by the cameras that show the
    // character.
    PowerMeterController::SetLayer(made, GetSceneObject().Layer());
    // Remembered so that the next SetHitEffect can destroy it.
    hitEffect = engine::Ref<engine::scene::SceneObject>(&made);
}

}  // namespace Modules::UiKit::PowerMeter
