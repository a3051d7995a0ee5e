/*
 * Decides when skip and reward buttons take presses and what a press leads to. NoThanksButton
 * drives a canvas group; the base rewarded button listens to it while enabled and answers a press
 * with an event and a reset. The next class restores its visuals before that reset and passes ad
 * results on with itself as sender. The soft-currency button reuses the inherited click but checks
 * the balance before it and charges after it; its service is looked up on the first frame, and
 * until then the balance reads as 0.
 */
#include "screens/Gui/Buttons/NoThanksButtons.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Gui {
ENGINE_REGISTER_TYPE(NoThanksButton) {
    using B = Vexo::Gui::NoThanksButton;
    r.Name("Vexo.Gui.NoThanksButton").Base<engine::scene::Component>();
    r.Field("showDelay", &B::showDelay)
        .Field("noThanksCanvasGroup", &B::noThanksCanvasGroup)
        .Field("noThanksButton", &B::noThanksButton);
}

ENGINE_REGISTER_TYPE(BaseNoThanksRewardVideoButton) {
    r.Name("Vexo.Gui.BaseNoThanksRewardVideoButton").Base<Modules::UiKit::SingleRewardedVideoButton>();
    r.Field("skipButton", &Vexo::Gui::BaseNoThanksRewardVideoButton::skipButton);
}

ENGINE_REGISTER_TYPE(NoThanksRewardVideoButton) {
    r.Name("Vexo.Gui.NoThanksRewardVideoButton").Base<Vexo::Gui::BaseNoThanksRewardVideoButton>();
}

ENGINE_REGISTER_TYPE(NoThanksSoftCurrencyButton) {
    using B = Vexo::Gui::NoThanksSoftCurrencyButton;
    r.Name("Vexo.Gui.NoThanksSoftCurrencyButton").Base<Vexo::Gui::NoThanksRewardVideoButton>();
    r.Field("cost", &B::cost)
        .Field("costText", &B::costText)
        .Field("_notEnoughMoneyButtonContainer", &B::_notEnoughMoneyButtonContainer)
        .Field("_currencyButtonContainer", &B::_currencyButtonContainer);
}

// No-thanks button.

void NoThanksButton::AddListener(const Listener& callback) {
    if (auto* b = noThanksButton.Get()) b->onClick.AddListener(GetOwner(), callback);
}

void NoThanksButton::RemoveListener(const Listener& callback) {
    if (auto* b = noThanksButton.Get()) b->onClick.RemoveListener(callback);
}

void NoThanksButton::SetVisible(bool isVisible) {
    auto* group = noThanksCanvasGroup.Get();
    if (!group) {
        engine::Log::Error("No-thanks button '" + Name() + "' has no canvas group.");
        return;
    }
    // An earlier fade may still be waiting out its delay. Left alive, it would raise the alpha and
    // make the group pressable after a call that hides it.
    engine::tween::Kill(static_cast<const void*>(group));
    // Both values of isVisible start from hidden, so passing true for a button already on screen
    // hides it and fades it in again.
    group->SetAlpha(0.f);
    group->SetInteractable(false);
    if (!isVisible) return;
    engine::Ref<engine::ui::CanvasGroup> groupRef(group);
    // With a showDelay of 1 s the fade runs from 1 s to 1.15 s, and presses are accepted from its
    // end.
    engine::tween::Fade(*group, 1.f, FadeDuration)
        .SetEase(engine::tween::Ease::Linear)
        .SetDelay(showDelay)
        .OnComplete([groupRef] {
            if (auto* g = groupRef.Get()) g->SetInteractable(true);
        });
}

void NoThanksButton::SetEnabled(bool isEnabled) {
    // Acts on the button component alone; the group's alpha and interactable flag belong to
    // SetVisible.
    if (auto* b = noThanksButton.Get()) b->SetEnabled(isEnabled);
}

void NoThanksButton::OnDestroy() {
    // The fade is keyed by the group and not by this component, so it has to be ended through the
    // group.
    if (auto* group = noThanksCanvasGroup.Get()) engine::tween::Kill(static_cast<const void*>(group));
}

// Single rewarded button with a no-thanks button.

void BaseNoThanksRewardVideoButton::OnEnable() {
    SingleRewardedVideoButton::OnEnable();
    if (auto* skip = skipButton.Get()) {
        skip->AddListener(engine::Delegate<void()>(this, &BaseNoThanksRewardVideoButton::SkipButton_OnClick));
        skip->SetVisible(true);
    }
}

void BaseNoThanksRewardVideoButton::OnDisable() {
    SingleRewardedVideoButton::OnDisable();
    if (auto* skip = skipButton.Get()) {
        // Removal goes by the object and method pair, so this must name the same handler as
        // OnEnable.
        skip->RemoveListener(engine::Delegate<void()>(this, &BaseNoThanksRewardVideoButton::SkipButton_OnClick));
        // Also ends a pending fade, so the next enable begins from a hidden button with a full
        // delay.
        skip->SetVisible(false);
    }
}

void BaseNoThanksRewardVideoButton::SkipButton_OnClick() {
    // Raised before the reset, so listeners run while the button still holds the state in which it
    // was skipped.
    OnSkipButtonClick.Raise();
    ResetButtonCondition();
}

// Reporting button.

void NoThanksRewardVideoButton::SetEnabled(bool isEnabled) {
    if (auto* b = rewardButton.Get()) b->SetEnabled(isEnabled);
}

void NoThanksRewardVideoButton::ResetButtonCondition() {
    // These visuals are restored ahead of the inherited reset, so anything that reset changes
    // takes effect last.
    SetActive(videoImageComponent, true);
    ShowCounter(true);
    SetActive(advertisingLoaderComponent, false);
    BaseNoThanksRewardVideoButton::ResetButtonCondition();
}

void NoThanksRewardVideoButton::OnRewardedVideoShow(AdActionResultType type) {
    // The inherited handling comes first, so listeners to the event see the button after it has
    // dealt with the result.
    BaseNoThanksRewardVideoButton::OnRewardedVideoShow(type);
    OnRewardedVideoButtonShow.Raise(this, type);
}

// Soft-currency button.

void NoThanksSoftCurrencyButton::OnFirstFrame() {
    currencyService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>();
    if (!currencyService) engine::Log::Error("Soft-currency button '" + Name() + "': no currency service.");
    // The price is written once here, so a later change of cost does not reach the label by
    // itself.
    if (auto* label = costText.Get()) label->SetText(std::to_string(cost));
    UpdateState();
}

void NoThanksSoftCurrencyButton::UpdateState() {
    // An exact match is enough: 1000 coins at a cost of 1000 show the currency container, 999 show
    // the other one. The two are never both switched on.
    const bool enough = Balance() >= cost;
    SetActive(_currencyButtonContainer, enough);
    SetActive(_notEnoughMoneyButtonContainer, !enough);
}

void NoThanksSoftCurrencyButton::RewardButton_OnClick() {
    if (!currencyService || !AdvertisingManager() || isTimerStarted || Balance() < cost) return;
    // Naming the class runs its click directly; a plain virtual call would come back to this
    // override.
    SingleRewardedVideoButton::RewardButton_OnClick();
    // A listener may have spent coins while paying out; never spend past the balance.
    if (Balance() >= cost)
        currencyService->SpendMoney(cost);
    else
        engine::Log::Warning("Soft-currency button '" + Name() + "': the balance fell below " + std::to_string(cost) +
                             " during the purchase; nothing is taken.");
    // The balance is read again after the charge: 1500 coins less 1000 leave 500, which switches
    // the button to its not-enough look.
    UpdateState();
}

}  // namespace Vexo::Gui
