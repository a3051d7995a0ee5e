/*
 * Drives a trophy's animator through triggers and reports when an appearance state ends. The state
 * behaviour raises Exit, OnAppearanceExit receives it and raises AppearanceExit with the component
 * as argument. Waking collects the behaviours, while enabling and disabling connect and disconnect
 * them, so the wake step has to come before the enable step for any event to get through.
 */
#include "services/Trophies/TrophyAnimator.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Trophies {

ENGINE_REGISTER_TYPE(TrophyAnimatorAppearanceStateBehaviour) {
    r.Name("Sprocklet.Trophies.TrophyAnimatorAppearanceStateBehaviour").Base<engine::anim::StateMachineBehaviour>();
}

ENGINE_REGISTER_TYPE(TrophyAnimator) {
    r.Name("Sprocklet.Trophies.TrophyAnimator").Base<engine::scene::Component>();
}

void TrophyAnimatorAppearanceStateBehaviour::OnStateExit(engine::anim::Animator& animator,
                                                         const engine::anim::AnimatorStateInfo& state, int layerIndex) {
    // Listeners run before the base class handles the exit.
    Exit.Raise();
    StateMachineBehaviour::OnStateExit(animator, state, layerIndex);
}

// The hash is computed on the first call and kept; the string must equal the trigger's name in the
// animator controller.
int TrophyAnimator::AppearanceToFloatTrigger() {
    static const int id = engine::anim::Animator::StringToHash("AppearanceToFloat");
    return id;
}
int TrophyAnimator::AppearanceToIdleTrigger() {
    static const int id = engine::anim::Animator::StringToHash("AppearanceToIdle");
    return id;
}
int TrophyAnimator::IdleTrigger() {
    static const int id = engine::anim::Animator::StringToHash("Idle");
    return id;
}

void TrophyAnimator::OnWake() {
    trophyAnimator = GetSceneObject().GetComponentInChildren<engine::anim::Animator>();
    // Without an animator the behaviour list stays empty and the Run methods do nothing, so the
    // component is idle rather than failing.
    if (!trophyAnimator) {
        engine::Log::Error("TrophyAnimator: no animator under '" + GetSceneObject().Name() + "'.");
        return;
    }
    appearanceStateBehaviours = trophyAnimator->GetBehaviours<TrophyAnimatorAppearanceStateBehaviour>();
}

void TrophyAnimator::RunAppearanceToFloat() {
    if (auto* animator = trophyAnimator.Get()) animator->SetTrigger(AppearanceToFloatTrigger());
}

void TrophyAnimator::RunAppearanceToIdle() {
    if (auto* animator = trophyAnimator.Get()) animator->SetTrigger(AppearanceToIdleTrigger());
}

void TrophyAnimator::RunIdle() {
    if (auto* animator = trophyAnimator.Get()) {
        animator->SetTrigger(IdleTrigger());
        // A trigger is only consumed during an animator update, so without this call the earlier
        // pose could stay visible until the next one.
        animator->Update(0.f);
    }
}

void TrophyAnimator::SetAppearanceExitListening(bool isListening) {
    for (const auto& behaviour : appearanceStateBehaviours) {
        // Removing first makes the call repeatable: listening twice still leaves one subscription,
        // so an exit is not reported twice. With false, the removal is all that happens.
        behaviour->Exit.Remove(this, &TrophyAnimator::OnAppearanceExit);
        if (isListening)
            behaviour->Exit.Add(GetOwner(), engine::Delegate<void()>(this, &TrophyAnimator::OnAppearanceExit));
    }
}

void TrophyAnimator::OnAppearanceExit() {
    // Passing the component lets one listener serve several trophies and tell them apart.
    AppearanceExit.Raise(*this);
}

}  // namespace Sprocklet::Trophies
