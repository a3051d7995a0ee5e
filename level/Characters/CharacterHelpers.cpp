/*
 * Registers four small character helpers and implements them. Three are components that act on
 * references to scene objects, particle systems or an animator, and skip a reference that is
 * empty. The fourth is an animator state behaviour that passes each state entry on to one shared
 * event.
 */
#include "level/Characters/CharacterHelpers.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER_TYPE(HammerHandler) {
    r.Name("HammerHandler").Base<engine::scene::Component>().Constructor<>();
    r.Field("hammer", &HammerHandler::hammer).Field("shopShadow", &HammerHandler::shopShadow);
    r.Field("powerMeterShadow", &HammerHandler::powerMeterShadow);
}

ENGINE_REGISTER_TYPE(CharacterRobberVfxTrigger) {
    r.Name("CharacterRobberVfxTrigger").Base<engine::scene::Component>().Constructor<>();
    r.Field("moneySystems", &CharacterRobberVfxTrigger::moneySystems);
    r.Method("PlayMoneyVfx", &CharacterRobberVfxTrigger::PlayMoneyVfx);
}

ENGINE_REGISTER_TYPE(AnimationBool) {
    r.Name("AnimationBool").Base<engine::scene::Component>().Constructor<>();
    r.Field("triggerName", &AnimationBool::triggerName).Field("TrueOnStart", &AnimationBool::TrueOnStart);
}

ENGINE_REGISTER_TYPE(AnimationStateController) {
    r.Name("AnimationStateController").Base<engine::anim::StateMachineBehaviour>();
    r.Field("animationType", &AnimationStateController::animationType);
}

void HammerHandler::SetHammerState(bool active) {
    if (auto* object = hammer.Get()) object->SetActive(active);
    if (auto* object = powerMeterShadow.Get()) object->SetActive(active);
    if (auto* object = shopShadow.Get()) object->SetActive(!active);
}

void CharacterRobberVfxTrigger::PlayMoneyVfx() {
    for (const auto& ref : moneySystems)
        if (auto* system = ref.Get()) system->Play();
}

void AnimationBool::OnFirstFrame() {
    animator = GetSceneObject().GetComponent<engine::anim::Animator>();
    auto* a = animator.Get();
    if (!a) return;
    // The start value is written before the cache is read, so the cache begins with what the
    // animator really holds, be it this value or the animator's own default.
    if (TrueOnStart) a->SetBool(triggerName, true);
    cachedValue = a->GetBool(triggerName);
}

void AnimationBool::Set(bool value) {
    auto* a = animator.Get();
    // The animator is looked up on the first frame; a call before that finds none, and its value
    // is not kept for later.
    if (!a || value == cachedValue) return;
    cachedValue = value;
    a->SetBool(triggerName, value);
}

namespace {
struct StateEnteredEvent {
    engine::Event<engine::anim::Animator&, Sprocklet::Characters::AnimTrigger> event;
};
}  // namespace

// The event is shared by all animators, so a listener must check the animator argument to know
// which character entered the state.
engine::Event<engine::anim::Animator&, Sprocklet::Characters::AnimTrigger>& AnimationStateController::OnStateEntered() {
    return engine::Systems::Get<StateEnteredEvent>().event;
}

void AnimationStateController::OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&,
                                            int) {
    OnStateEntered().Raise(animator, animationType);
}
