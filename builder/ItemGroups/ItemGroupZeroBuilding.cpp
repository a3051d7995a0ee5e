/*
 * Switches an item group's placeholder between states by toggling its objects, firing an idle or
 * destroying trigger and arming or clearing a timeout. SetState does the switching; UpdateState
 * adds up frame time and, once the Destroying timeout has passed, moves on to Invisible through
 * SetState and then runs the callback. Both share availableStateTime, where empty means that the
 * state has no timeout.
 */
#include "builder/ItemGroups/ItemGroupZeroBuilding.h"

#include "engine/core/base/Time.h"

namespace Modules::UiKit::Builder {

void ItemGroupZeroBuilding::SetZeroObjectsActive(bool active) {
    if (ZeroObjects) ZeroObjects->SetActive(active);
}

void ItemGroupZeroBuilding::SetState(State newState, Callback callback) {
    onFinished = std::move(callback);
    // The running timer is left alone here, so asking for Destroying twice does not lengthen it.
    if (newState == currentState) return;
    switch (newState) {
        case State::Invisible:
            SetZeroObjectsActive(false);
            availableStateTime.reset();
            SetDestroyingObjectsState(false);
            break;
        case State::Destroying:
            SetZeroObjectsActive(true);
            availableStateTime = destroyingTime;
            PlayAnimation(DestroyingAnimationTrigger);
            SetDestroyingObjectsState(true);
            break;
        case State::Visible:
            SetZeroObjectsActive(true);
            availableStateTime.reset();
            PlayAnimation(IdleAnimationTrigger);
            SetDestroyingObjectsState(false);
            break;
        case State::None:
            break;
    }
    elapsedStateTime = 0.f;
    currentState = newState;
}

void ItemGroupZeroBuilding::PlayAnimation(const std::string& trigger) {
    if (!trigger.empty() && animator) animator->SetTrigger(trigger);
}

void ItemGroupZeroBuilding::SetDestroyingObjectsState(bool isEnabled) {
    for (const auto& object : objectsActivatedOnDestroying)
        if (object) object->SetActive(isEnabled);
}

void ItemGroupZeroBuilding::UpdateState() {
    elapsedStateTime += engine::Time::DeltaTime();
    // The comparison is strict: with a timeout of 0.5 and frames of 0.25, the third frame ends the
    // state, not the second.
    if (!availableStateTime || !(*availableStateTime < elapsedStateTime)) return;
    // The callback is moved out first because SetState overwrites onFinished, and because the
    // callback may itself store a new one through SetState.
    Callback taken = std::move(onFinished);
    onFinished = nullptr;
    // This also clears the timeout, so later frames return early, and the callback finds
    // CurrentState() already Invisible.
    if (currentState == State::Destroying) SetState(State::Invisible, nullptr);
    if (taken) taken();
}

void ItemGroupZeroBuilding::OnDestroy() {
    currentState = State::None;
    // Dropping the callback releases whatever it captured and keeps it from running later.
    onFinished = nullptr;
}

ENGINE_REGISTER_TYPE(ItemGroupZeroBuilding::State) {
    using enum ItemGroupZeroBuilding::State;
    r.Name("Modules.UiKit.Builder.ItemGroupZeroBuilding+State");
    r.Value("None", None).Value("Invisible", Invisible).Value("Visible", Visible).Value("Destroying", Destroying);
}

ENGINE_REGISTER_TYPE(ItemGroupZeroBuilding) {
    using Z = ItemGroupZeroBuilding;
    r.Name("Modules.UiKit.Builder.ItemGroupZeroBuilding").Base<engine::scene::Component>();
    r.Field("destroyingTime", &Z::destroyingTime).Field("ZeroObjects", &Z::ZeroObjects).Field("animator", &Z::animator);
    r.Field("IdleAnimationTrigger", &Z::IdleAnimationTrigger)
        .Field("DestroyingAnimationTrigger", &Z::DestroyingAnimationTrigger)
        .Field("objectsActivatedOnDestroying", &Z::objectsActivatedOnDestroying);
}

}  // namespace Modules::UiKit::Builder
