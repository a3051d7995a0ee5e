/*
 * Runs the screen around the meter: it offers one button per hit, turns a click or a successful
 * rewarded video into a hit, and hands out the reward afterwards. StartHit counts the hit and
 * dispatches the start message; the finish message opens the unlock popup, and closing that popup
 * grants the reward and moves on to the next button or hides the screen. The hit count shared by
 * these steps lives in the PowerMeterService. Initialize must come before a hit, because it checks
 * the settings and creates that service.
 */
#include "meta/PowerMeter/PowerMeterScreenBase.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "meta/Common/SoundPlayback.h"
#include "meta/PowerMeter/PowerMeterMessages.h"
#include "meta/Rewards/RewardsPool.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit::PowerMeter {

using S = PowerMeterScreenBase;
using Trellon::Ioc::EventDispatcher;

ENGINE_REGISTER_TYPE(PowerMeterScreenBase) {
    r.Name("Modules.UiKit.PowerMeterScreenBase").Base<UiScreen>();
    r.Field("moneyCounter", &S::moneyCounter)
        .Field("closeButton", &S::closeButton)
        .Field("freeHitButton", &S::freeHitButton)
        .Field("superHitRewardedButton", &S::superHitRewardedButton)
        .Field("megaHitRewardedButton", &S::megaHitRewardedButton)
        .Field("hitSoundSettings", &S::hitSoundSettings)
        .Field("hitSoundDelays", &S::hitSoundDelays);
}

namespace {
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    // An unset reference is skipped, so a template may leave a button out.
    if (auto* target = ref.Get()) target->GetSceneObject().SetActive(shown);
}
}  // namespace

PowerMeterScreenBase::PowerMeterScreenBase(const PowerMeterScreenBase& other)
    : SerializedComponent(other),
      moneyCounter(other.moneyCounter),
      closeButton(other.closeButton),
      freeHitButton(other.freeHitButton),
      superHitRewardedButton(other.superHitRewardedButton),
      megaHitRewardedButton(other.megaHitRewardedButton),
      hitSoundSettings(other.hitSoundSettings),
      hitSoundDelays(other.hitSoundDelays) {}

General::Abstraction::ISoundManager* PowerMeterScreenBase::SoundManager() {
    // The manager is fetched on first use and kept. A null result is not remembered, so the next
    // call asks again.
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager.get();
}

void PowerMeterScreenBase::OnEnable() {
    UiScreen::OnEnable();
    const auto owner = GetOwner();
    // Each listener added here is removed in OnDisable with the same target and method. A pair
    // that no longer matched would leave the old listener in place, and after enabling again one
    // click would call it twice.
    if (auto* b = freeHitButton.Get()) b->onClick.AddListener(owner, engine::Delegate<void()>(this, &S::FreeHit));
    if (auto* b = closeButton.Get()) b->onClick.AddListener(owner, engine::Delegate<void()>(this, &S::CloseClick));
    if (auto* b = superHitRewardedButton.Get()) {
        b->OnRewardedVideoShown.Add(owner, engine::Delegate<void(AdActionResultType)>(this, &S::SuperAnswer));
        b->OnSkipButtonClick.Add(owner, engine::Delegate<void()>(this, &S::SuperSkip));
    }
    if (auto* b = megaHitRewardedButton.Get()) {
        b->OnRewardedVideoShown.Add(owner, engine::Delegate<void(AdActionResultType)>(this, &S::MegaAnswer));
        b->OnSkipButtonClick.Add(owner, engine::Delegate<void()>(this, &S::MegaSkip));
    }
    engine::Ref<S> self(this);
    onHitStartToken = EventDispatcher::Subscribe<PowerMeterOnHitStart>(owner, [self](const PowerMeterOnHitStart& e) {
        if (self) self->PowerMeter_OnHitStart(e.hitCount);
    });
    onHitFinishToken = EventDispatcher::Subscribe<PowerMeterOnHitFinish>(owner, [self](const PowerMeterOnHitFinish& e) {
        if (self) self->PowerMeter_OnHitFinish(e.hitCount);
    });
}

void PowerMeterScreenBase::OnDisable() {
    UiScreen::OnDisable();
    if (auto* b = freeHitButton.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &S::FreeHit));
    if (auto* b = closeButton.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &S::CloseClick));
    if (auto* b = superHitRewardedButton.Get()) {
        b->OnRewardedVideoShown.Remove(this, &S::SuperAnswer);
        b->OnSkipButtonClick.Remove(this, &S::SuperSkip);
    }
    if (auto* b = megaHitRewardedButton.Get()) {
        b->OnRewardedVideoShown.Remove(this, &S::MegaAnswer);
        b->OnSkipButtonClick.Remove(this, &S::MegaSkip);
    }
    EventDispatcher::Unsubscribe(onHitStartToken);
    EventDispatcher::Unsubscribe(onHitFinishToken);
    // The tokens are reset so that a later disable does not unsubscribe the old ones again.
    onHitStartToken = {};
    onHitFinishToken = {};
}

void PowerMeterScreenBase::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                                      std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    // The settings are copied into this call, not moved, because the cast below still needs them.
    UiScreen::Initialize(settings, std::move(stateEvents));
    powerMeterSettings = std::dynamic_pointer_cast<IPowerMeterSettings>(settings);
    if (!powerMeterSettings) throw engine::InvalidCastException("The power meter needs IPowerMeterSettings");
    if (auto* counter = moneyCounter.Get()) {
        // The money callback may be empty; the counter then starts at 0.
        const auto money = powerMeterSettings->GetMoney();
        counter->Initialize(money ? money() : 0);
    }
    const std::string placement = powerMeterSettings->Placement();
    if (auto* b = superHitRewardedButton.Get()) b->Initialize(placement);
    if (auto* b = megaHitRewardedButton.Get()) b->Initialize(placement);
    // A new service for each Initialize keeps the hits of an earlier showing out of this one. It
    // has to exist before UpdateUi, which compares the count with MaxHits().
    powerMeterService = std::make_shared<PowerMeterService>();
    UpdateUi(0);
}

void PowerMeterScreenBase::UpdateUi(int hits) {
    HideButtons();
    ShowButtons(hits);
    // After the last hit there is no further button to offer, so the screen closes itself.
    if (powerMeterService && hits == powerMeterService->MaxHits()) Hide();
}

// The argument is the number of hits already done, so the button shown is the one for the next
// hit: 0 shows the free hit, 1 the super hit, 2 the mega hit, and 3 none.
void PowerMeterScreenBase::ShowButtons(int hits) {
    SetShown(freeHitButton, hits == 0);
    SetShown(superHitRewardedButton, hits == 1);
    SetShown(megaHitRewardedButton, hits == 2);
}

void PowerMeterScreenBase::HideButtons() {
    SetShown(freeHitButton, false);
    SetShown(superHitRewardedButton, false);
    SetShown(megaHitRewardedButton, false);
}

void PowerMeterScreenBase::Hide() {
    if (auto root = UiManager()) root->Hide(ItemType().Id(), "close", nullptr, nullptr);
    // The settings' callback runs even when there is no UI manager to hide the screen.
    if (powerMeterSettings)
        if (auto hidden = powerMeterSettings->OnScreenHide()) hidden();
}

void PowerMeterScreenBase::PlayHitSound(int hit) {
    // Here the hit counts from 0, as the index into the sounds; the message adds 1 to give the
    // hit's number.
    if (hit < 0 || hit >= static_cast<int>(hitSoundSettings.size())) {
        engine::Log::Error("Power meter: the template has no sound for hit " + std::to_string(hit + 1) + ".");
        return;
    }
    // A copy, since the delayed call may play it after this method has returned.
    const SoundSettings sound = hitSoundSettings[static_cast<size_t>(hit)];
    // The delay list may be shorter than the sound list. With three sounds and two delays, the
    // third hit's sound plays at once.
    if (hit < static_cast<int>(hitSoundDelays.size())) {
        // Owned by the screen: a screen gone before the delay plays nothing.
        engine::Ref<S> self(this);
        engine::tween::DelayedCall(
            GetOwner(), hitSoundDelays[static_cast<size_t>(hit)],
            [self, sound] {
                if (self) PlaySound(sound, self->SoundManager());
            },
            true)
            .SetTarget(this);
        return;
    }
    PlaySound(sound, SoundManager());
}

RewardPtr PowerMeterScreenBase::GetRewardItem(int) {
    // The base has no rewards of its own and gives a default one. Overrides may return null, so
    // callers test the result.
    return std::make_shared<Rewards::Reward>();
}

void PowerMeterScreenBase::SuperHitRewardedButton_OnSkipButtonClick() {
    // Declining the video ends the whole screen; it does not move on to the next hit.
    CloseButton_OnClick();
}

void PowerMeterScreenBase::MegaHitRewardedButton_OnSkipButtonClick() {
    CloseButton_OnClick();
}

void PowerMeterScreenBase::CloseButton_OnClick() {
    // The requests of both buttons are stopped before the screen hides, whichever of the two is
    // showing.
    if (auto* b = superHitRewardedButton.Get()) b->StopRewardRequest();
    if (auto* b = megaHitRewardedButton.Get()) b->StopRewardRequest();
    Hide();
}

void PowerMeterScreenBase::StartHit() {
    // TryHit has to come before Hits() is read, because it is what counts the hit. The first hit
    // then gives hits = 1, sound index 0 and a start message with hitCount 1.
    if (!powerMeterService || !powerMeterService->TryHit())
        throw engine::InvalidOperationException("The power meter has no hit left.");
    const int hits = powerMeterService->Hits();
    PlayHitSound(hits - 1);
    EventDispatcher::Dispatch(PowerMeterOnHitStart(hits));
}

void PowerMeterScreenBase::FreeHitButton_OnClick() {
    StartHit();
}

void PowerMeterScreenBase::SuperHitRewardedButton_OnRewardedVideoButtonShow(AdActionResultType result) {
    // Any other result leaves the hit count as it is and starts nothing.
    if (result == AdActionResultType::Success) StartHit();
}

void PowerMeterScreenBase::MegaHitRewardedButton_OnRewardedVideoButtonShow(AdActionResultType result) {
    if (result == AdActionResultType::Success) StartHit();
}

void PowerMeterScreenBase::PowerMeter_OnHitStart(int) {
    // The buttons go as soon as the hit starts, so no second hit can be clicked while the meter is
    // still moving.
    HideButtons();
}

void PowerMeterScreenBase::PowerMeter_OnHitFinish(int hits) {
    // Hit 1 gives reward 0, the coin reward in the list the meter builds.
    const RewardPtr reward = GetRewardItem(hits - 1);
    auto popup = std::make_shared<PopupUnlockSettings>();
    // The popup is shown even for a null reward, because its closing is what carries the screen on
    // to the next button.
    if (reward) {
        popup->rewardAmount = reward->Amount;
        popup->rewardObject = reward->PreviewObject;
        // The icon is used only when the reward has no preview object.
        if (!reward->PreviewObject) popup->rewardSprite = reward->Icon;
    }
    engine::Ref<S> self(this);
    // The popup can outlive this screen, so its callback checks the reference first.
    popup->onScreenHide = [self] {
        if (self) self->RewardTicketsPanel_OnPrepareClose();
    };
    CreatePopupUnlock(popup);
}

void PowerMeterScreenBase::CreatePopupUnlock(std::shared_ptr<FlowKit::IScreenSettings> popupSettings) {
    if (auto root = UiManager())
        root->Show(UiPopupType::Unlock, UnlockReason, std::move(popupSettings), nullptr);
    else
        engine::Log::Error("The power meter cannot show 'Unlock': no UI root is registered.");
}

void PowerMeterScreenBase::RewardTicketsPanel_OnPrepareClose() {
    // The count is still that of the finished hit, since the buttons stay hidden until UpdateUi
    // below.
    const int hits = Hits();
    const RewardPtr reward = GetRewardItem(hits - 1);
    // Only content rewards are marked as received in the pool; currency is not.
    if (reward && reward->Type == Rewards::RewardType::Content)
        if (auto pool = Rewards::RewardsPool::Service()) pool->MarkAsReceived(reward->Id);
    // The reward is handed over before the money is read below, so the counter can bounce to a
    // total that already includes it.
    if (powerMeterSettings && reward)
        if (auto get = powerMeterSettings->OnRewardGet()) get(reward);
    if (auto* counter = moneyCounter.Get()) {
        const auto money = powerMeterSettings ? powerMeterSettings->GetMoney() : nullptr;
        counter->SetValueWithBounce(money ? money() : 0);
    }
    // This comes last because after the final hit it hides the screen.
    UpdateUi(hits);
}

}  // namespace Modules::UiKit::PowerMeter
