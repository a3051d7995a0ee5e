/*
 * Adds haptics, an analytics report and fades around the base single chest's steps, then hands
 * each step on to the base. Initialize keeps the settings that SetState later reads for the
 * placement, and clears the leaving flag. HideScreen sets that flag, and from then until the next
 * Initialize the skip, the claim and a further hide are ignored.
 */
#include "screens/Gui/MetaScreens/CustomUIScreenSingleChest.h"

#include "engine/core/base/Exceptions.h"
#include "meta/Rewards/ChestRewardId.h"
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Sprocklet::Gui {

namespace M = Vexo::Gui::MetaScreens;
using Sprocklet::Services::Events::ChestEventType;
using Sprocklet::Services::Events::ChestItemClaimInfo;
using Vexo::Services::HapticType;

ENGINE_REGISTER_TYPE(CustomUIScreenSingleChest) {
    r.Name("Sprocklet.Gui.CustomUIScreenSingleChest").Base<Modules::UiKit::UiScreenSingleChest>();
}

void CustomUIScreenSingleChest::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                                           std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    customSettings = std::dynamic_pointer_cast<Modules::UiKit::ISingleChestSettings>(settings);
    // Null settings pass and leave customSettings empty; only a non-null object of another kind
    // throws, before the base sees it.
    if (settings && !customSettings) throw engine::InvalidCastException("The single chest needs ISingleChestSettings");
    // Nothing else here clears the flag, so without this a screen shown again would refuse its
    // skip, claim and hide.
    leaving = false;
    Base::Initialize(std::move(settings), std::move(stateEvents));
}

void CustomUIScreenSingleChest::SetState(State state) {
    if (auto* button = rewardButton.Get(); button && customSettings) button->Initialize(customSettings->Placement());
    Base::SetState(state);
}

void CustomUIScreenSingleChest::RewardedVideoButton_OnSkipButtonClick() {
    if (leaving) return;
    M::PlayHaptic(HapticType::LightImpact);
    Base::RewardedVideoButton_OnSkipButtonClick();
}

void CustomUIScreenSingleChest::RewardedVideoButton_OnRewardedVideoButtonShow(ShowingAdsState showAdsState,
                                                                              AdActionResultType result,
                                                                              float rewardAmount) {
    M::PlayHapticLater(*this, HapticType::MediumImpact, AnswerHapticDelay);
    Base::RewardedVideoButton_OnRewardedVideoButtonShow(showAdsState, result, rewardAmount);
}

void CustomUIScreenSingleChest::ClaimButton_OnClick() {
    if (leaving) return;
    // Reported only when the base will pay: once per visit, with a prize.
    if (!wasHidden && settings && currentReward)
        if (auto* events = M::GameEvents()) {
            // A missing button counts as not free, so the prize is then reported as `reward`.
            const auto* button = rewardButton.Get();
            const bool free = button && button->IsFreeReward();
            events->ChestEvents().ClaimChestItem(
                ChestItemClaimInfo{free ? ChestEventType::free : ChestEventType::reward, 1,
                                   Sprocklet::Meta::GetChestRewardId(*currentReward)});
        }
    // Runs even when nothing was reported: a missing event bus or prize drops the report, not the
    // call to the base.
    Base::ClaimButton_OnClick();
}

void CustomUIScreenSingleChest::CreatePopupUnlock(std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> popupSettings) {
    M::FadeAround(*this, M::FadeType::DefaultFade, [this, popupSettings] { Base::CreatePopupUnlock(popupSettings); });
}

void CustomUIScreenSingleChest::HideScreen(const std::string& result) {
    // Once per visit: the base's own guard only acts at the covered midpoint.
    if (leaving) return;
    // Set before the fade starts, so a second tap during it is refused. The result is captured by
    // copy, because the caller's string may be gone by the midpoint.
    leaving = true;
    M::FadeAround(*this, M::FadeType::WaveFade, [this, result] { Base::HideScreen(result); });
}

}  // namespace Sprocklet::Gui
