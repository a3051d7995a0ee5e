/*
 * Runs a screen's show or hide as one cycle: Show or Hide records the state and callback and fires
 * a trigger, and the clip's end event leads to Finish, which clears both and calls back. One
 * callback slot serves both directions. The skin controller below is independent of this cycle and
 * only touches the player's skin selection on waking.
 */
#include "services/Legacy/ScreenAnimationsOld.h"

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(ScreenAnimationsOld::State) {
    r.Name("Vexo.Services.ScreenAnimationsOld.State")
        .Value("None", ScreenAnimationsOld::State::None)
        .Value("Showing", ScreenAnimationsOld::State::Showing)
        .Value("Hiding", ScreenAnimationsOld::State::Hiding);
}

ENGINE_REGISTER_TYPE(ScreenAnimationsOld) {
    r.Name("Vexo.Services.ScreenAnimationsOld").Base<engine::scene::Component>();
    r.Field("screenAnimator", &ScreenAnimationsOld::screenAnimator)
        .Field("showTrigger", &ScreenAnimationsOld::showTrigger)
        .Field("hideTrigger", &ScreenAnimationsOld::hideTrigger);
    r.Method("Animator_OnShow_Internal", &ScreenAnimationsOld::Animator_OnShow_Internal)
        .Method("Animator_OnHide_Internal", &ScreenAnimationsOld::Animator_OnHide_Internal);
}

ENGINE_REGISTER_TYPE(PipeSkinController) {
    r.Name("Vexo.Services.PipeSkinController").Base<engine::scene::Component>();
    r.Field("canonRoot", &PipeSkinController::canonRoot)
        .Field("defaultPlumberSkin", &PipeSkinController::defaultPlumberSkin);
}

void ScreenAnimationsOld::Show(Callback callback) {
    // Only the same direction is refused. A Show during a running hide goes through, and Start
    // replaces the hide's callback, which is then not called.
    if (state == State::Showing) throw engine::InvalidOperationException("The screen is already showing.");
    Start(State::Showing, showTrigger, std::move(callback));
}

void ScreenAnimationsOld::Hide(Callback callback) {
    if (state == State::Hiding) throw engine::InvalidOperationException("The screen is already hiding.");
    Start(State::Hiding, hideTrigger, std::move(callback));
}

// State and callback are set before the animator runs, so an end event raised inside Update would
// already find them. Without an animator both stay set until Finish.
void ScreenAnimationsOld::Start(State next, const std::string& trigger, Callback callback) {
    state = next;
    actionCallback = std::move(callback);
    if (auto* animator = screenAnimator.Get()) {
        animator->SetTrigger(trigger);
        animator->Update(0.f);
    }
}

void ScreenAnimationsOld::Finish() {
    // Everything is cleared before the call, so the callback may itself start Show or Hide: the
    // state check passes and its new callback is not wiped afterwards.
    state = State::None;
    Callback callback = std::move(actionCallback);
    actionCallback = nullptr;
    if (callback) callback(*this);
}

std::vector<std::string> ScreenAnimationsOld::GetTriggers() const {
    std::vector<std::string> triggers;
    if (auto* animator = screenAnimator.Get())
        for (const auto& parameter : animator->Parameters())
            if (parameter.type == engine::anim::AnimatorControllerParameterType::Trigger)
                triggers.push_back(parameter.name);
    return triggers;
}

void PipeSkinController::OnWake() {
    // The value is dropped, but the read matters: with no readable stored skin, PlumberSkin
    // reports the starting skin to the rewards pool.
    if (!defaultPlumberSkin) (void)ServicesHub::Instance().PlayerDataService()->Skins().PlumberSkin();
}

}  // namespace Vexo::Services
