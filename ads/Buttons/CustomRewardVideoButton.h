#pragma once
// The game's rewarded button that follows its placement's state at the current level: a free-reward
// part for FreeReward, else the video part (Rewarded) with the secondary "no thanks" part, which comes
// in late: transparent for timerForNoThanks seconds, then faded in over as long. The free-reward
// button's interactivity already follows SetInteractable in the base.
#include "engine/scene/SceneObject.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::Advertising {

class CustomRewardVideoButton
    : public engine::content::SerializedComponent<CustomRewardVideoButton, UiKit::RewardedVideoButton> {
public:
    CustomRewardVideoButton() = default;
    CustomRewardVideoButton(const CustomRewardVideoButton&) = delete;  // cloned from its registered fields

    void Initialize(const std::string& buttonPlacement) override;
    void ResetButtonCondition() override;
    // Hides `button` at alpha 0; timerForNoThanks seconds of scaled time later (a task of this button,
    // dropped with it) shows it and fades it to 1 over the same time. Every call schedules its own fade.
    void ShowWithFade(engine::scene::SceneObject* button);

    float timerForNoThanks = 2.f;

private:
    // Active with its canvas group at about full alpha.
    static bool IsFullyShown(const engine::scene::SceneObject* part);
    void FadeInUnlessShown(engine::scene::SceneObject* part);
};

ENGINE_DECLARE_TYPE(CustomRewardVideoButton);

}  // namespace Modules::Advertising
