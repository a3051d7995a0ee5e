#pragma once
// The power-meter reward screen: three hits, the first free and the next two for a rewarded video
// each. A hit counts on the screen's counter, plays its sound and announces PowerMeterOnHitStart; the
// meter answers PowerMeterOnHitFinish once it has reached the hit's slot, and the slot's reward shows in
// the popup "Unlock" and is paid when the popup closes. After the third popup, or on close, the screen
// hides. It pays only through its settings; the meter views derive from it and give the rewards.
#include <memory>
#include <vector>

#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/AdEnums.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "meta/PowerMeter/PowerMeterService.h"
#include "meta/PowerMeter/PowerMeterSettings.h"
#include "ui/UiKit/Helpers/HelperSettings.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {
class MoneyWidget;
class RewardedVideoAdvertisingButton;
}  // namespace Modules::UiKit

namespace Modules::UiKit::PowerMeter {

class PowerMeterScreenBase : public engine::content::SerializedComponent<PowerMeterScreenBase, UiScreen> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;

    static constexpr const char* UnlockReason = "unlock_by_powermeter";

    PowerMeterScreenBase() = default;
    // Authored fields only.
    // Kept: derived power meter screens copy their own members whole and come through here for this part.
    PowerMeterScreenBase(const PowerMeterScreenBase& other);

    // Throws InvalidCastException for settings that are not IPowerMeterSettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    virtual void UpdateUi(int hits);
    virtual void ShowButtons(int hits);
    virtual void HideButtons();
    virtual void Hide();
    virtual void PlayHitSound(int hit);
    // A new empty reward; the meter views answer their own.
    virtual RewardPtr GetRewardItem(int rewardIndex);
    virtual void SuperHitRewardedButton_OnSkipButtonClick();
    virtual void MegaHitRewardedButton_OnSkipButtonClick();
    virtual void CloseButton_OnClick();
    virtual void FreeHitButton_OnClick();
    virtual void SuperHitRewardedButton_OnRewardedVideoButtonShow(AdActionResultType result);
    virtual void MegaHitRewardedButton_OnRewardedVideoButtonShow(AdActionResultType result);
    virtual void PowerMeter_OnHitStart(int hits);
    virtual void PowerMeter_OnHitFinish(int hits);
    virtual void CreatePopupUnlock(std::shared_ptr<FlowKit::IScreenSettings> popupSettings);
    virtual void RewardTicketsPanel_OnPrepareClose();

    // The sound service, looked up until found.
    General::Abstraction::ISoundManager* SoundManager();
    const PowerMeterService* Service() const { return powerMeterService.get(); }

    // Authored, in the template's order.
    engine::Ref<MoneyWidget> moneyCounter;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> freeHitButton;
    engine::Ref<RewardedVideoAdvertisingButton> superHitRewardedButton;
    engine::Ref<RewardedVideoAdvertisingButton> megaHitRewardedButton;
    std::vector<SoundSettings> hitSoundSettings;
    // The delay of each hit's sound; a hit past its end (or an empty list) sounds at once, so an empty
    // list stands for none (templates can author a plain list only).
    std::vector<float> hitSoundDelays;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Counts a hit and announces it; InvalidOperationException when the counter is full.
    void StartHit();

    std::shared_ptr<PowerMeterService> powerMeterService;
    Trellon::Ioc::SubscriptionToken onHitStartToken;
    Trellon::Ioc::SubscriptionToken onHitFinishToken;
    std::shared_ptr<General::Abstraction::ISoundManager> soundManager;
    std::shared_ptr<IPowerMeterSettings> powerMeterSettings;

private:
    void FreeHit() { FreeHitButton_OnClick(); }
    void CloseClick() { CloseButton_OnClick(); }
    void SuperSkip() { SuperHitRewardedButton_OnSkipButtonClick(); }
    void MegaSkip() { MegaHitRewardedButton_OnSkipButtonClick(); }
    void SuperAnswer(AdActionResultType r) { SuperHitRewardedButton_OnRewardedVideoButtonShow(r); }
    void MegaAnswer(AdActionResultType r) { MegaHitRewardedButton_OnRewardedVideoButtonShow(r); }
    int Hits() const { return powerMeterService ? powerMeterService->Hits() : 0; }
};

ENGINE_DECLARE_TYPE(PowerMeterScreenBase);

}  // namespace Modules::UiKit::PowerMeter
