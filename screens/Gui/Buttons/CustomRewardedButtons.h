#pragma once
// The game's rewarded buttons that show the rewarded offer first and fade their secondary choice (no
// thanks, skip or free) in after `timerForNoThanks` seconds: the composite one of the result screen and
// the advertising one.
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Vexo::Gui {

class CustomCompositeRewardVideoButton
    : public engine::content::SerializedComponent<CustomCompositeRewardVideoButton,
                                                  Modules::UiKit::CompositeRewardedVideoButton> {
public:
    CustomCompositeRewardVideoButton() = default;
    // Cloned from its registered fields.
    CustomCompositeRewardVideoButton(const CustomCompositeRewardVideoButton&) = delete;

    // The part hidden now, active after the timer and opaque after twice the timer.
    void ShowWithFade(engine::scene::SceneObject* part);
    void ShowNoThanks();
    void ResetButtonCondition() override;

    float timerForNoThanks = 2.f;

protected:
    void OnEnable() override;

private:
    // Fades the part in unless it is already fully shown.
    void FadeInUnlessShown(const engine::Ref<engine::scene::SceneObject>& part);
};

class CustomRewardedVideoAdvertisingButton
    : public engine::content::SerializedComponent<CustomRewardedVideoAdvertisingButton,
                                                  Modules::UiKit::RewardedVideoAdvertisingButton> {
public:
    CustomRewardedVideoAdvertisingButton() = default;
    // Kept: RewardedVideoAdvertisingButton is copied whole, its run state included.
    CustomRewardedVideoAdvertisingButton(const CustomRewardedVideoAdvertisingButton& other)
        : SerializedComponent(other), timerForNoThanks(other.timerForNoThanks) {}

    void ShowWithFade(engine::scene::SceneObject* part);

    float timerForNoThanks = 2.f;

protected:
    void OnEnable() override;
};

ENGINE_DECLARE_TYPE(CustomCompositeRewardVideoButton);
ENGINE_DECLARE_TYPE(CustomRewardedVideoAdvertisingButton);
}  // namespace Vexo::Gui
