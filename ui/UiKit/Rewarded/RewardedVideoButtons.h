#pragma once
// The rewarded-video buttons built on the base: with a skip button (BaseRewardVideoButton), re-raising
// each result (RewardedVideoAdvertisingButton), laid out by the placement's show-ads state with a
// free-reward part (RewardedVideoButton), and with a second skip part (CompositeRewardedVideoButton).
#include "foundation/Abstraction/RewardedVideoSettings.h"
#include "ui/UiKit/Rewarded/SingleRewardedVideoButton.h"

namespace Modules::UiKit {

class BaseRewardVideoButton
    : public engine::content::SerializedComponent<BaseRewardVideoButton, SingleRewardedVideoButton> {
public:
    BaseRewardVideoButton() = default;
    // Kept: RewardedVideoAdvertisingButton copy their own members whole and come through here for this part.
    BaseRewardVideoButton(const BaseRewardVideoButton& other)
        : SerializedComponent(other), skipButton(other.skipButton) {}

    engine::Event<> OnSkipButtonClick;

    void SetInteractable(bool isOn) override;
    // Raises OnSkipButtonClick, then resets the button.
    virtual void SkipButton_OnClick();

    engine::Ref<engine::ui::Button> skipButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class RewardedVideoAdvertisingButton
    : public engine::content::SerializedComponent<RewardedVideoAdvertisingButton, BaseRewardVideoButton> {
public:
    engine::Event<AdActionResultType> OnRewardedVideoButtonShow;

    void ResetButtonCondition() override;
    void OnRewardedVideoShow(AdActionResultType type) override;
    virtual void UpdateState() {}
    void StopRewardRequest() { isTimerStarted = false; }
};

class RewardedVideoButton : public engine::content::SerializedComponent<RewardedVideoButton, BaseRewardVideoButton> {
public:
    using ShowingAdsState = General::Abstraction::RewardedVideoShowingAdsState;

    RewardedVideoButton() = default;
    RewardedVideoButton(const RewardedVideoButton&) = delete;  // cloned from its registered fields

    // The placement's state, the result and the placement's reward.
    engine::Event<ShowingAdsState, AdActionResultType, float> OnRewardedVideoButtonShow;

    // Reads the placement's settings from the ad manager first (the default ones without a manager).
    void Initialize(const std::string& buttonPlacement) override;
    void SetInteractable(bool isOn) override;
    void ResetButtonCondition() override;
    void RewardButton_OnClick() override { SingleRewardedVideoButton::RewardButton_OnClick(); }
    void OnRewardedVideoShow(AdActionResultType type) override;
    // Pays the free reward: neither disables nor resets the button.
    virtual void FreeRewardButton_OnClick();
    bool IsFreeReward() const { return placementSettings.showAdsState == ShowingAdsState::FreeReward; }
    const General::Abstraction::RewardedVideoPlacementSettings& PlacementSettings() const { return placementSettings; }

    engine::Ref<engine::ui::Button> freeRewardButton;
    engine::Ref<engine::scene::SceneObject> rewardButtonComponent;
    engine::Ref<engine::scene::SceneObject> secondaryButtonComponent;
    engine::Ref<engine::scene::SceneObject> freeRewardButtonComponent;
    int cost = 1000;
    engine::Ref<engine::ui::RichLabel> costText;

protected:
    void OnEnable() override;
    void OnDisable() override;

    General::Abstraction::RewardedVideoPlacementSettings placementSettings;
};

class CompositeRewardedVideoButton
    : public engine::content::SerializedComponent<CompositeRewardedVideoButton, RewardedVideoButton> {
public:
    CompositeRewardedVideoButton() = default;
    CompositeRewardedVideoButton(const CompositeRewardedVideoButton&) = delete;  // cloned from its registered fields

    void SetInteractable(bool isOn) override;
    void ResetButtonCondition() override;

    engine::Ref<engine::ui::Button> compositeSkipButton;
    engine::Ref<engine::scene::SceneObject> compositeSkipButtonComponent;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_TYPE(BaseRewardVideoButton);
ENGINE_DECLARE_TYPE(RewardedVideoAdvertisingButton);
ENGINE_DECLARE_TYPE(RewardedVideoButton);
ENGINE_DECLARE_TYPE(CompositeRewardedVideoButton);

}  // namespace Modules::UiKit
