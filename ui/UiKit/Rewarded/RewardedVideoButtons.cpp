/*
 * Extends the single rewarded-video button with skip buttons, a free reward and layouts chosen by
 * placement. Each class hooks its own button in OnEnable, unhooks it in OnDisable and calls its
 * parent in both. ResetButtonCondition is the virtual point where a class lays out its parts; it
 * runs from Initialize, after a skip and after results that end an attempt. Results pass through
 * OnRewardedVideoShow, where the base updates the button before a subclass raises its own event.
 */
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit {

using General::Abstraction::RewardedVideoShowingAdsState;

ENGINE_REGISTER_TYPE(BaseRewardVideoButton) {
    r.Name("Modules.UiKit.BaseRewardVideoButton").Base<SingleRewardedVideoButton>();
    r.Field("skipButton", &BaseRewardVideoButton::skipButton);
}

ENGINE_REGISTER_TYPE(RewardedVideoAdvertisingButton) {
    r.Name("Modules.UiKit.RewardedVideoAdvertisingButton").Base<BaseRewardVideoButton>();
}

ENGINE_REGISTER_TYPE(RewardedVideoButton) {
    using B = RewardedVideoButton;
    r.Name("Modules.UiKit.RewardedVideoButton").Base<BaseRewardVideoButton>();
    r.Field("freeRewardButton", &B::freeRewardButton)
        .Field("rewardButtonComponent", &B::rewardButtonComponent)
        .Field("secondaryButtonComponent", &B::secondaryButtonComponent)
        .Field("freeRewardButtonComponent", &B::freeRewardButtonComponent)
        .Field("cost", &B::cost)
        .Field("costText", &B::costText);
}

ENGINE_REGISTER_TYPE(CompositeRewardedVideoButton) {
    r.Name("Modules.UiKit.CompositeRewardedVideoButton").Base<RewardedVideoButton>();
    r.Field("compositeSkipButton", &CompositeRewardedVideoButton::compositeSkipButton)
        .Field("compositeSkipButtonComponent", &CompositeRewardedVideoButton::compositeSkipButtonComponent);
}

// Skip button.

void BaseRewardVideoButton::OnEnable() {
    SingleRewardedVideoButton::OnEnable();
    if (auto* b = skipButton.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &BaseRewardVideoButton::SkipButton_OnClick));
}

// The delegate must name the same object and method as in OnEnable, or the listener is not the one
// that was added.
void BaseRewardVideoButton::OnDisable() {
    SingleRewardedVideoButton::OnDisable();
    if (auto* b = skipButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &BaseRewardVideoButton::SkipButton_OnClick));
}

void BaseRewardVideoButton::SetInteractable(bool isOn) {
    SingleRewardedVideoButton::SetInteractable(isOn);
    SetButtonInteractable(skipButton, isOn);
}

// Listeners run first and so see the button as it was when skipped; the reset then also ends a
// running countdown.
void BaseRewardVideoButton::SkipButton_OnClick() {
    OnSkipButtonClick.Raise();
    ResetButtonCondition();
}

// Advertising button.

void RewardedVideoAdvertisingButton::ResetButtonCondition() {
    SetActive(videoImageComponent, true);
    ShowCounter(true);
    SetActive(advertisingLoaderComponent, false);
    // The base reset also stops the timer and refills the countdown.
    BaseRewardVideoButton::ResetButtonCondition();
}

// The base call comes first, so OnRewardedVideoShown listeners run before those of
// OnRewardedVideoButtonShow, and both find the button already updated.
void RewardedVideoAdvertisingButton::OnRewardedVideoShow(AdActionResultType type) {
    BaseRewardVideoButton::OnRewardedVideoShow(type);
    OnRewardedVideoButtonShow.Raise(type);
}

// Placement-driven button.

void RewardedVideoButton::OnEnable() {
    BaseRewardVideoButton::OnEnable();
    if (auto* b = freeRewardButton.Get())
        b->onClick.AddListener(GetOwner(),
                               engine::Delegate<void()>(this, &RewardedVideoButton::FreeRewardButton_OnClick));
}

void RewardedVideoButton::OnDisable() {
    BaseRewardVideoButton::OnDisable();
    if (auto* b = freeRewardButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &RewardedVideoButton::FreeRewardButton_OnClick));
}

void RewardedVideoButton::Initialize(const std::string& buttonPlacement) {
    // Must come before the base call, which runs ResetButtonCondition and lays out the parts from
    // these settings. Without a manager the settings keep the value they already hold.
    if (auto manager = AdvertisingManager()) placementSettings = manager->GetPlacementSettings(buttonPlacement);
    BaseRewardVideoButton::Initialize(buttonPlacement);
}

void RewardedVideoButton::SetInteractable(bool isOn) {
    BaseRewardVideoButton::SetInteractable(isOn);
    SetButtonInteractable(freeRewardButton, isOn);
}

// Rewarded shows the reward and secondary parts, FreeReward shows just the free part, and any
// other state shows just the secondary part.
void RewardedVideoButton::ResetButtonCondition() {
    const RewardedVideoShowingAdsState state = placementSettings.showAdsState;
    SetActive(rewardButtonComponent, state == RewardedVideoShowingAdsState::Rewarded);
    SetActive(secondaryButtonComponent, state != RewardedVideoShowingAdsState::FreeReward);
    SetActive(freeRewardButtonComponent, state == RewardedVideoShowingAdsState::FreeReward);
    BaseRewardVideoButton::ResetButtonCondition();
}

// The state passed is the constant Rewarded, which sets this event apart from a free claim. The
// reward amount goes out with failed and skipped results too, so a listener must check the type
// before paying.
void RewardedVideoButton::OnRewardedVideoShow(AdActionResultType type) {
    BaseRewardVideoButton::OnRewardedVideoShow(type);
    OnRewardedVideoButtonShow.Raise(ShowingAdsState::Rewarded, type, placementSettings.reward);
}

// Raises the result directly, with no ad request. It does not go through OnRewardedVideoShow, so
// OnRewardedVideoShown is not raised.
void RewardedVideoButton::FreeRewardButton_OnClick() {
    OnRewardedVideoButtonShow.Raise(ShowingAdsState::FreeReward, AdActionResultType::Success, placementSettings.reward);
}

// Composite button.

void CompositeRewardedVideoButton::OnEnable() {
    RewardedVideoButton::OnEnable();
    // Uses the same handler as the inherited skip button, so a click on either one raises
    // OnSkipButtonClick.
    if (auto* b = compositeSkipButton.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &BaseRewardVideoButton::SkipButton_OnClick));
}

void CompositeRewardedVideoButton::OnDisable() {
    RewardedVideoButton::OnDisable();
    if (auto* b = compositeSkipButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &BaseRewardVideoButton::SkipButton_OnClick));
}

void CompositeRewardedVideoButton::SetInteractable(bool isOn) {
    RewardedVideoButton::SetInteractable(isOn);
    SetButtonInteractable(compositeSkipButton, isOn);
}

// Replaces the parent's layout instead of extending it: the parent would show the secondary part
// in the None state, where this class shows its composite skip part instead.
void CompositeRewardedVideoButton::ResetButtonCondition() {
    const RewardedVideoShowingAdsState state = placementSettings.showAdsState;
    const bool rewarded = state == RewardedVideoShowingAdsState::Rewarded;
    SetActive(rewardButtonComponent, rewarded);
    SetActive(secondaryButtonComponent, rewarded);
    SetActive(freeRewardButtonComponent, state == RewardedVideoShowingAdsState::FreeReward);
    SetActive(compositeSkipButtonComponent, state == RewardedVideoShowingAdsState::None);
    // The video image, counter and loader are put back just for the Rewarded state; in other
    // states they stay as they are.
    if (rewarded) {
        SetActive(videoImageComponent, true);
        ShowCounter(true);
        SetActive(advertisingLoaderComponent, false);
    }
    // Called here because the parent's reset, which would otherwise do it, is not called.
    ResetTimer();
}

}  // namespace Modules::UiKit
