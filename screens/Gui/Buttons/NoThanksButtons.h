#pragma once
// The no-thanks family: a no-thanks button that fades in after a delay and takes presses only once
// fully shown; a single rewarded button that owns one; one that reports each ad result; and one that
// takes coins instead of showing an ad.
#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "services/Currency/ICurrencyService.h"
#include "ui/UiKit/Rewarded/SingleRewardedVideoButton.h"

namespace Vexo::Gui {

class NoThanksButton : public engine::content::SerializedComponent<NoThanksButton> {
public:
    static constexpr float FadeDuration = 0.15f;
    using Listener = engine::Delegate<void()>;

    NoThanksButton() = default;
    NoThanksButton(const NoThanksButton&) = delete;  // cloned from its registered fields

    void AddListener(const Listener& callback);
    void RemoveListener(const Listener& callback);
    // Hidden and not pressable at once; when visible, faded in after showDelay and pressable once shown.
    void SetVisible(bool isVisible);
    void SetEnabled(bool isEnabled);

    float showDelay = 0.f;
    engine::Ref<engine::ui::CanvasGroup> noThanksCanvasGroup;
    engine::Ref<engine::ui::Button> noThanksButton;

protected:
    void OnDestroy() override;
};

class BaseNoThanksRewardVideoButton
    : public engine::content::SerializedComponent<BaseNoThanksRewardVideoButton,
                                                  Modules::UiKit::SingleRewardedVideoButton> {
public:
    BaseNoThanksRewardVideoButton() = default;
    // Kept: NoThanksRewardVideoButton copy their own members whole and come through here for this part.
    BaseNoThanksRewardVideoButton(const BaseNoThanksRewardVideoButton& other)
        : SerializedComponent(other), skipButton(other.skipButton) {}

    engine::Event<> OnSkipButtonClick;

    virtual void SkipButton_OnClick();

    engine::Ref<NoThanksButton> skipButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class NoThanksRewardVideoButton
    : public engine::content::SerializedComponent<NoThanksRewardVideoButton, BaseNoThanksRewardVideoButton> {
public:
    engine::Event<NoThanksRewardVideoButton*, AdActionResultType> OnRewardedVideoButtonShow;

    void StopRewardRequest() { isTimerStarted = false; }
    void SetEnabled(bool isEnabled);
    void ResetButtonCondition() override;
    void OnRewardedVideoShow(AdActionResultType type) override;
};

class NoThanksSoftCurrencyButton
    : public engine::content::SerializedComponent<NoThanksSoftCurrencyButton, NoThanksRewardVideoButton> {
public:
    NoThanksSoftCurrencyButton() = default;
    // Kept: NoThanksRewardVideoButton is copied whole, its run state included.
    NoThanksSoftCurrencyButton(const NoThanksSoftCurrencyButton& other)
        : SerializedComponent(other),
          cost(other.cost),
          costText(other.costText),
          _notEnoughMoneyButtonContainer(other._notEnoughMoneyButtonContainer),
          _currencyButtonContainer(other._currencyButtonContainer) {}

    // Pays through the listeners first, then takes `cost` off the balance.
    void RewardButton_OnClick() override;

    int cost = 1000;
    engine::Ref<engine::ui::RichLabel> costText;
    engine::Ref<engine::scene::SceneObject> _notEnoughMoneyButtonContainer;
    engine::Ref<engine::scene::SceneObject> _currencyButtonContainer;

protected:
    void OnFirstFrame() override;

private:
    int Balance() const { return currencyService ? currencyService->GetMoney() : 0; }
    void UpdateState();

    std::shared_ptr<Services::ICurrencyService> currencyService;
};

ENGINE_DECLARE_TYPE(NoThanksButton);
ENGINE_DECLARE_TYPE(BaseNoThanksRewardVideoButton);
ENGINE_DECLARE_TYPE(NoThanksRewardVideoButton);
ENGINE_DECLARE_TYPE(NoThanksSoftCurrencyButton);
}  // namespace Vexo::Gui
