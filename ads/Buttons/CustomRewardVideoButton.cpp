/*
 * Switches the parts of a rewarded button according to the state stored for its placement and
 * brings the secondary part in late. Initialize reads the placement's settings, and
 * ResetButtonCondition turns them into active and inactive parts before the base class does its
 * own reset. The delayed appearance runs through the scheduler, and the part's canvas group alpha
 * is what tells a finished fade from one still to come.
 */
#include "ads/Buttons/CustomRewardVideoButton.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/Scheduling/Scheduler.h"

namespace Modules::Advertising {

using General::Abstraction::RewardedVideoShowingAdsState;

ENGINE_REGISTER_TYPE(CustomRewardVideoButton) {
    r.Name("Modules.Advertising.CustomRewardVideoButton").Base<UiKit::RewardedVideoButton>();
    r.Field("timerForNoThanks", &CustomRewardVideoButton::timerForNoThanks);
}

void CustomRewardVideoButton::Initialize(const std::string& buttonPlacement) {
    // Read before the reset below, which chooses the parts from this state. Without a manager the
    // settings stay as they were.
    if (auto manager = AdvertisingManager()) placementSettings = manager->GetPlacementSettings(buttonPlacement);
    // Alpha 0 makes IsFullyShown false, so the first reset starts the delayed fade even if the
    // part was laid out fully visible.
    if (auto* secondary = secondaryButtonComponent.Get())
        if (auto* group = secondary->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.f);
    RewardedVideoButton::Initialize(buttonPlacement);
    ResetButtonCondition();
}

// The tolerance absorbs rounding left by the fade: 0.995 counts as shown, 0.98 does not. A part
// without a canvas group never counts as shown.
bool CustomRewardVideoButton::IsFullyShown(const engine::scene::SceneObject* part) {
    if (!part || !part->ActiveSelf()) return false;
    const auto* group = part->GetComponent<engine::ui::CanvasGroup>();
    return group && std::abs(group->Alpha() - 1.f) < 0.01f;
}

// Keeps a repeated reset from hiding a part that is already visible and fading it in again. A null
// part is passed on, so ShowWithFade logs it.
void CustomRewardVideoButton::FadeInUnlessShown(engine::scene::SceneObject* part) {
    if (!IsFullyShown(part)) ShowWithFade(part);
}

void CustomRewardVideoButton::ResetButtonCondition() {
    auto* secondary = secondaryButtonComponent.Get();
    switch (placementSettings.showAdsState) {
        case RewardedVideoShowingAdsState::None:
            SetActive(rewardButtonComponent, false);
            SetActive(freeRewardButtonComponent, false);
            FadeInUnlessShown(secondary);
            break;
        // The free reward needs no way to decline, so the secondary part is switched off at once
        // instead of being faded.
        case RewardedVideoShowingAdsState::FreeReward:
            SetActive(freeRewardButtonComponent, true);
            SetActive(rewardButtonComponent, false);
            SetActive(secondaryButtonComponent, false);
            break;
        case RewardedVideoShowingAdsState::Rewarded:
            SetActive(rewardButtonComponent, true);
            SetActive(freeRewardButtonComponent, false);
            FadeInUnlessShown(secondary);
            SetActive(videoImageComponent, true);
            ShowCounter(true);
            SetActive(advertisingLoaderComponent, false);
            break;
    }
    // Shows the secondary part again at once (still transparent) unless the state is FreeReward.
    RewardedVideoButton::ResetButtonCondition();
}

void CustomRewardVideoButton::ShowWithFade(engine::scene::SceneObject* button) {
    if (!button) {
        engine::Log::Error("CustomRewardVideoButton '" + Name() + "': no secondary part to fade in.");
        return;
    }
    // The base reset may activate the part again before the delay is over; alpha 0 is what keeps
    // it unseen until then.
    button->SetActive(false);
    auto* group = button->GetComponent<engine::ui::CanvasGroup>();
    if (group)
        group->SetAlpha(0.f);
    else
        engine::Log::Error("CustomRewardVideoButton '" + Name() + "': the part '" + button->Name() +
                           "' has no canvas group; it appears without a fade.");
    // The task holds a reference instead of the raw pointer because the part can be destroyed
    // during the wait; Get is then null and the task does nothing.
    const engine::Ref<engine::scene::SceneObject> part(button);
    // Copied now, so changing timerForNoThanks later does not affect a task already waiting. It
    // serves as both delay and fade time: at the default of 2 the part is fully visible after
    // about 4 seconds.
    const float duration = timerForNoThanks;
    General::Scheduler::Instance()->CallMethodWithDelay(
        General::SchedulerTarget(this), engine::Delegate<void()>([part, duration] {
            auto* object = part.Get();
            if (!object) return;
            object->SetActive(true);
            if (auto* g = object->GetComponent<engine::ui::CanvasGroup>()) engine::tween::Fade(*g, 1.f, duration);
        }),
        duration, false);
}

}  // namespace Modules::Advertising
