/*
 * Sells the reward for coins: the balance decides which container is visible, and a press takes
 * the cost before the base class pays out. The first frame writes the price and subscribes to the
 * money counter, whose change event calls UpdateState until the button is destroyed. The currency
 * service is shared by the check, the charge and the counter's new value.
 */
#include "ads/Buttons/NonRewardedVideoButton.h"

#include "engine/core/base/Log.h"
#include "services/Hub/ServicesHub.h"
#include "ui/UiKit/IUiManager.h"

namespace Modules::Advertising {

ENGINE_REGISTER_TYPE(NonRewardedVideoButton) {
    using B = NonRewardedVideoButton;
    r.Name("Modules.Advertising.NonRewardedVideoButton").Base<UiKit::RewardedVideoAdvertisingButton>();
    r.Field("cost", &B::cost)
        .Field("costText", &B::costText)
        .Field("_notEnoughMoneyButtonContainer", &B::_notEnoughMoneyButtonContainer)
        .Field("_currencyButtonContainer", &B::_currencyButtonContainer);
}

std::shared_ptr<Vexo::Services::ICurrencyService> NonRewardedVideoButton::CurrencyService() {
    if (!currencyService) currencyService = Vexo::Services::ServicesHub::Instance().CurrencyService();
    return currencyService;
}

// A balance equal to the cost is enough: 1000 coins pay a cost of 1000 and leave 0.
bool NonRewardedVideoButton::IsEnoughMoney() {
    return CurrencyService()->GetMoney() >= cost;
}

void NonRewardedVideoButton::OnFirstFrame() {
    CurrencyService();
    // The labels are written only here, so a cost changed later is charged but not displayed.
    const std::string costLabel = std::to_string(cost);
    for (auto& label : costText)
        if (auto* l = label.Get()) l->SetText(costLabel);
    auto* ui = UiManager();
    if (auto* widget = ui ? ui->MoneyWidget() : nullptr) {
        // Kept so that OnDestroy unsubscribes from this same counter, whatever the UI manager
        // returns by then.
        moneyWidget = engine::Ref<UiKit::MoneyWidget>(widget);
        widget->MoneyChanged.Add(GetOwner(), engine::Delegate<void()>(this, &NonRewardedVideoButton::UpdateState));
    } else {
        engine::Log::Warning("NonRewardedVideoButton '" + Name() +
                             "': no money counter to follow; the button updates only when pressed.");
    }
    UpdateState();
}

void NonRewardedVideoButton::OnDestroy() {
    // Removal works by an equal delegate, so object and method must match those added in
    // OnFirstFrame.
    if (auto* widget = moneyWidget.Get())
        widget->MoneyChanged.Remove(engine::Delegate<void()>(this, &NonRewardedVideoButton::UpdateState));
    RewardedVideoAdvertisingButton::OnDestroy();
}

void NonRewardedVideoButton::UpdateState() {
    const bool enough = IsEnoughMoney();
    SetActive(_currencyButtonContainer, enough);
    SetActive(_notEnoughMoneyButtonContainer, !enough);
}

void NonRewardedVideoButton::RewardButton_OnClick() {
    // The balance is checked again at the press, because the containers show only the state of
    // their last update.
    if (!AdvertisingManager() || isTimerStarted || !IsEnoughMoney()) return;
    auto currency = CurrencyService();
    // Taken before the pay-out, so a listener that spends finds only what is left.
    currency->SpendMoney(cost);
    RewardedVideoAdvertisingButton::RewardButton_OnClick();
    // The balance is read after the pay-out, so the counter also reflects what listeners spent or
    // added.
    if (auto* ui = UiManager())
        if (auto* widget = ui->MoneyWidget()) widget->SetValueWithBounce(currency->GetMoney());
    UpdateState();
}

}  // namespace Modules::Advertising
