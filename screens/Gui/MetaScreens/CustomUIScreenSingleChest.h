#pragma once
// The game's single chest: the rewarded button is set up for the settings' placement before every
// state change, the skip plays a light haptic, an ad answer a medium one 0.75 s later, the claim
// reports the prize (free or rewarded by the placement's state) before the base pays it, and the popup
// and the leaving run inside the default and the wave fade.
#include <memory>
#include <string>

#include "meta/Chests/UiScreenSingleChest.h"

namespace Sprocklet::Gui {

class CustomUIScreenSingleChest
    : public engine::content::SerializedComponent<CustomUIScreenSingleChest, Modules::UiKit::UiScreenSingleChest> {
public:
    using Base = Modules::UiKit::UiScreenSingleChest;
    static constexpr float AnswerHapticDelay = 0.75f;

    // Throws InvalidCastException for settings of another kind.
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void SetState(State state) override;
    void HideScreen(const std::string& result) override;
    void ClaimButton_OnClick() override;
    void RewardedVideoButton_OnSkipButtonClick() override;
    void RewardedVideoButton_OnRewardedVideoButtonShow(ShowingAdsState showAdsState, AdActionResultType result,
                                                       float rewardAmount) override;
    void CreatePopupUnlock(std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> popupSettings) override;

    // The wave fade toward the hide has started: the screen takes no more claims or hides this visit.
    bool IsLeaving() const { return leaving; }

protected:
    bool leaving = false;
    std::shared_ptr<Modules::UiKit::ISingleChestSettings> customSettings;
};

ENGINE_DECLARE_TYPE(CustomUIScreenSingleChest);

}  // namespace Sprocklet::Gui
