#pragma once
// A button of the rewarded family that charges coins instead of showing a video. Its containers follow
// the balance (one while the player can pay, the other while not) and it pays out to its listeners
// only after the coins were taken, so a listener that spends sees the balance that is really left.
#include <memory>
#include <vector>

#include "services/Currency/ICurrencyService.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::Advertising {

class NonRewardedVideoButton
    : public engine::content::SerializedComponent<NonRewardedVideoButton, UiKit::RewardedVideoAdvertisingButton> {
public:
    NonRewardedVideoButton() = default;
    // Kept: RewardedVideoAdvertisingButton is copied whole, its run state included.
    NonRewardedVideoButton(const NonRewardedVideoButton& other)
        : SerializedComponent(other),
          cost(other.cost),
          costText(other.costText),
          _notEnoughMoneyButtonContainer(other._notEnoughMoneyButtonContainer),
          _currencyButtonContainer(other._currencyButtonContainer) {}

    // The money balance is at least `cost`.
    bool IsEnoughMoney();
    // The game's currency service from the hub, fetched on first use.
    std::shared_ptr<Vexo::Services::ICurrencyService> CurrencyService();

    void UpdateState() override;
    // Nothing without an ad manager, while the retry runs, or when the player cannot pay. Otherwise
    // takes the coins, pays out (click, Success to the listeners, reset), bounces the money counter to
    // the new balance and updates the containers.
    void RewardButton_OnClick() override;

    int cost = 1000;
    std::vector<engine::Ref<engine::ui::RichLabel>> costText;
    engine::Ref<engine::scene::SceneObject> _notEnoughMoneyButtonContainer;
    engine::Ref<engine::scene::SceneObject> _currencyButtonContainer;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Vexo::Services::ICurrencyService> currencyService;
    engine::Ref<UiKit::MoneyWidget> moneyWidget;
};

ENGINE_DECLARE_TYPE(NonRewardedVideoButton);

}  // namespace Modules::Advertising
