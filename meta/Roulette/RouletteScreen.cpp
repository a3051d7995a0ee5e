/*
 * Runs the wheel from opening to payout. Initialize restores the stored content sectors or draws
 * new ones, SetReward lays them out and saves them, Spin fixes the winner before the wheel moves,
 * and the end of the turn hands the win to a popup whose closing pays it. The methods share
 * `currentRewards`, which holds the sectors in wheel order, and `isInIdle`, which is false during
 * a spin and holds back both the periodic refresh and the close button. Free spin, spin count and
 * period are kept through RouletteService.
 */
#include "meta/Roulette/RouletteScreen.h"

#include <algorithm>
#include <exception>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/json/JsonBinder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "meta/Rewards/RewardsPool.h"
#include "meta/Roulette/RouletteService.h"
#include "meta/Roulette/RouletteUtil.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "services/Rewards/IContentDatabase.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/SingleRewardedVideoButton.h"

namespace Modules::UiKit {

using S = RouletteScreen;
using Rewards::Reward;
using Rewards::RewardType;
using Prefs = General::HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(RouletteScreen::RouletteRewardData) {
    r.Name("Modules.UiKit.RouletteScreen+RouletteRewardData")
        .Constructor<>()
        .Field("id", &S::RouletteRewardData::id)
        .Field("isActive", &S::RouletteRewardData::isActive);
}

ENGINE_REGISTER_TYPE(RouletteScreen) {
    r.Name("Modules.UiKit.RouletteScreen").Base<UiScreen>();
    r.Field("rotateTransform", &S::rotateTransform)
        .Field("spinEffect", &S::spinEffect)
        .Field("rouletteData", &S::rouletteData)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("reloadTimer", &S::reloadTimer)
        .Field("timeForNextRefreshText", &S::timeForNextRefreshText)
        .Field("closeButton", &S::closeButton)
        .Field("rewardedVideoButton", &S::rewardedVideoButton)
        .Field("freeSpinButton", &S::freeSpinButton)
        .Field("elements", &S::elements)
        .Field("spinSound", &S::spinSound)
        .Field("screenEnterSound", &S::screenEnterSound)
        .Field("rewardGetSound", &S::rewardGetSound)
        .Field("flyingCollectSound", &S::flyingCollectSound);
}

namespace {

// A reference may point to a scene object or to a component on one. The choice is made at compile
// time, so GetSceneObject is required only of component types; a component that is not set is
// skipped.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool active) {
    if constexpr (std::is_same_v<T, engine::scene::SceneObject>)
        RouletteUtil::SetObjectActive(ref.Get(), active);
    else if (auto* target = ref.Get())
        RouletteUtil::SetObjectActive(&target->GetSceneObject(), active);
}

// False means content only for sectors that have a reward; SetReward filters out the others before
// it relies on this.
bool IsCurrency(const std::shared_ptr<RouletteRewardContainer>& sector) {
    return sector && sector->reward && sector->reward->Type == RewardType::Currency;
}

}  // namespace

General::Abstraction::ISoundManager* RouletteScreen::SoundManager() {
    // Looked up on first use and then kept. If no service was found, the next call tries again, so
    // callers must accept null.
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager.get();
}

MoneyWidget* RouletteScreen::MoneyWidgetInUse() const {
    // The screen's own widget wins over the one of the UI root. The result may be null, and the
    // raw pointer is meant for immediate use because nothing here keeps the widget alive.
    if (auto* own = moneyWidget.Get()) return own;
    auto root = UiManager();
    return root ? root->MoneyWidget() : nullptr;
}

void RouletteScreen::OnEnable() {
    UiScreen::OnEnable();
    // OnDisable removes these listeners with the same object and method pairs. The two lists must
    // stay in step, or a screen enabled twice would answer one click twice.
    const auto owner = GetOwner();
    if (auto* button = closeButton.Get())
        button->onClick.AddListener(owner, engine::Delegate<void()>(this, &S::CloseClick));
    if (auto* video = rewardedVideoButton.Get()) video->OnRewardedVideoShown.Add(owner, {this, &S::VideoAnswer});
    if (auto* button = freeSpinButton.Get())
        button->onClick.AddListener(owner, engine::Delegate<void()>(this, &S::FreeSpinClick));
}

void RouletteScreen::OnDisable() {
    UiScreen::OnDisable();
    // The sound manager plays the spin sound, so the screen has to stop it explicitly when it is
    // disabled in mid-spin.
    DisposeSpinSound();
    if (auto* button = closeButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::CloseClick));
    if (auto* video = rewardedVideoButton.Get()) video->OnRewardedVideoShown.Remove(this, &S::VideoAnswer);
    if (auto* button = freeSpinButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::FreeSpinClick));
}

// Start.

void RouletteScreen::Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                                std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(screenSettings, std::move(stateEvents));
    auto roulette = std::dynamic_pointer_cast<IRouletteSettings>(screenSettings);
    // Every later step reads its values through these settings, so a wrong type stops here with an
    // exception instead of leaving a half-prepared screen.
    if (!roulette) throw engine::InvalidCastException("The roulette screen needs IRouletteSettings");
    settings = roulette;
    isHidden = false;
    if (!rouletteData) engine::Log::Error("The roulette screen has no wheel data; it cannot spin.");

    if (auto* video = rewardedVideoButton.Get()) video->Initialize(settings->Placement());
    if (auto* effect = spinEffect.Get()) effect->Stop(true);
    const auto getCurrency = settings->GetCurrency();
    if (auto* widget = MoneyWidgetInUse()) widget->Initialize(getCurrency ? getCurrency() : 0);
    PlaySound(screenEnterSound, SoundManager());

    // The start time is updated before asking whether new rewards are due. If they are,
    // RefreshRouletteItems draws all content anew; otherwise the stored sectors are laid out again
    // and the current period goes on.
    RouletteService::UpdateTimerStartTime(settings->RouletteUpdateInterval());
    if (RouletteService::ShouldUpdateRewards()) {
        RefreshRouletteItems();
    } else {
        RefreshSpinButtons();
        SetReward(GetRouletteRewards(false));
    }
    // Set only after the wheel is laid out: OnUpdate does nothing until then, so it cannot start a
    // refresh on unfinished state.
    canUpdateTimer = true;
    isInIdle = true;
    SetUpdateTimer();
}

// Drawing the sectors.

RouletteSectors RouletteScreen::GetRouletteRewards(bool refresh) {
    // Builds one sector per entry of the settings. Content sectors take stored items first and the
    // pool second. With eight entries, content starting at index 4 and three stored items, sectors
    // 4 to 6 are restored and sector 7 is drawn from the pool. A refresh ignores the stored items,
    // so all content sectors are drawn.
    const RouletteSectors saved = refresh ? RouletteSectors{} : LoadRewards();
    auto pool = Rewards::RewardsPool::Service();
    const auto listsOf = settings->GetRewardPoolListsSlot();
    const auto rewardFor = settings->GetRewardForSlot();
    RouletteSectors result;
    const RouletteSectors entries = settings->RouletteRewardContainers();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        auto sector = std::make_shared<RouletteRewardContainer>(entry ? entry->weight : 0);
        if (i >= FirstContentSector) {
            const int k = i - FirstContentSector;
            // Stored items are matched by position in the loaded list. When LoadRewards drops one,
            // the later items move up and the last content sector is drawn from the pool instead.
            if (k < static_cast<int>(saved.size())) {
                sector->reward = saved[static_cast<std::size_t>(k)]->reward;
                // The pool knows best whether the item was received since: the stored flag is not used.
                sector->isActive = !(pool && pool->IsReceived(sector->reward->Id));
            } else {
                sector->reward =
                    Reward::CreateFromPool(RewardsPoolMetaPrefix + std::to_string(k),
                                           listsOf ? listsOf(k) : std::vector<std::string>{}, refresh, true);
            }
        }
        // Serves the coin sectors and also content sectors that got nothing. The callback receives
        // the wheel index `i`, not `k`, so an empty content sector 5 asks for reward 5.
        if (!sector->reward && rewardFor) sector->reward = rewardFor(i);
        result.push_back(std::move(sector));
    }
    return result;
}

RouletteSectors RouletteScreen::LoadRewards() {
    // Nothing stored, unreadable text and a missing database all give an empty list, which makes
    // GetRouletteRewards fall back to the pool for each content sector.
    const std::string text = Prefs::GetString(RewardsJsonKey);
    if (text.empty()) return {};
    std::vector<RouletteRewardData> stored;
    try {
        stored = engine::platform::JsonBinder::Deserialize<std::vector<RouletteRewardData>>(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The roulette's stored sectors under '") + RewardsJsonKey +
                           "' are not readable; the wheel is drawn afresh: " + e.what());
        return {};
    }
    auto database = General::Services::GetService<IContentDatabase>();
    if (!database) {
        engine::Log::Error("The roulette finds no content database; its stored sectors are dropped.");
        return {};
    }
    RouletteSectors sectors;
    for (const auto& data : stored) {
        auto item = database->Get(data.id);
        // An id the database no longer knows is left out, so the result can be shorter than the
        // stored list.
        if (!item) continue;
        // The weight does not matter here: GetRouletteRewards takes only the reward and builds its
        // own container with the weight from the settings.
        auto sector = std::make_shared<RouletteRewardContainer>(0);
        sector->isActive = data.isActive;
        sector->reward = Reward::CreateFromContentItem(*item);
        sectors.push_back(std::move(sector));
    }
    return sectors;
}

void RouletteScreen::SaveRewards() {
    // Only content is stored, in wheel order, and each call replaces the whole list. Coin sectors
    // are left out because the settings can build them again at any time.
    std::vector<RouletteRewardData> stored;
    for (const auto& sector : currentRewards)
        if (sector && sector->reward && sector->reward->Type == RewardType::Content)
            stored.push_back({sector->reward->Id, sector->isActive});
    Prefs::SetString(RewardsJsonKey, engine::platform::JsonBinder::Serialize(stored), false);
}

// Layout.

void RouletteScreen::SetReward(const RouletteSectors& rewards) {
    // Sorts by amount, then alternates currency and content, starting with currency. Coins of 100
    // and 50 with items A and B of amount 1 sort to A, B, 50, 100 and end up as 50, A, 100, B. The
    // sort is stable, so equal amounts keep the order in which they were drawn.
    RouletteSectors rest;
    for (const auto& sector : rewards) {
        // A sector without a reward has no kind to alternate by: it stays off the wheel.
        if (sector && sector->reward)
            rest.push_back(sector);
        else
            engine::Log::Error("The roulette got a sector without a reward; it is left off the wheel.");
    }
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto& a, const auto& b) { return a->reward->Amount < b->reward->Amount; });
    currentRewards.clear();
    bool currencyTurn = true;
    while (!rest.empty()) {
        const auto it = std::find_if(rest.begin(), rest.end(),
                                     [currencyTurn](const auto& sector) { return IsCurrency(sector) == currencyTurn; });
        if (it != rest.end()) {
            currentRewards.push_back(*it);
            rest.erase(it);
        }
        // The turn changes even when nothing was found. Once one kind has run out, every second
        // pass places a sector of the other kind, so the loop still ends: coins 50, 100, 200 and
        // item A give 50, A, 100, 200.
        currencyTurn = !currencyTurn;
    }
    if (elements.size() != currentRewards.size())
        engine::Log::Warning("The roulette has " + std::to_string(elements.size()) + " elements for " +
                             std::to_string(currentRewards.size()) + " sectors.");
    // Element k shows sector k, and Spin relies on this pairing to find the angle. When the counts
    // differ, surplus elements keep what they showed and surplus sectors have no view.
    for (std::size_t k = 0; k < elements.size() && k < currentRewards.size(); ++k)
        if (auto* element = elements[k].Get()) element->Initialize(currentRewards[k]);
    SaveRewards();
    RefreshVisual();
}

void RouletteScreen::RefreshVisual() {
    for (std::size_t k = 0; k < elements.size(); ++k) {
        auto* element = elements[k].Get();
        if (!element) continue;
        element->RefreshVisual();
        // The colour follows the position on the wheel, not the reward, so the pattern stays the
        // same when the sectors change.
        element->SetBackColor(rouletteData ? rouletteData->FindSegmentColor(static_cast<int>(k))
                                           : engine::Color::White());
    }
}

// New period.

void RouletteScreen::RefreshRouletteItems() {
    // Cleared first, so OnUpdate does not repeat the refresh on the next frame. The new start time
    // must be stored before SetUpdateTimer, which computes its delay from the time left in the
    // period.
    shouldUpdateRoulette = false;
    RouletteService::SetRouletteStartTime(engine::DateTime::Now());
    RouletteService::SetShouldUpdateRewards(false);
    SetUpdateTimer();
    RefreshSpinButtons();
    SetReward(GetRouletteRewards(true));
    if (settings->IsRewardOrderReserved()) {
        // Built after SetReward because the order holds positions in the final wheel layout;
        // PickWinner later uses them as indices into `currentRewards`. Each sector has a reward
        // here, since SetReward keeps no others.
        std::vector<std::shared_ptr<Reward>> wheel;
        for (const auto& sector : currentRewards) wheel.push_back(sector->reward);
        if (const auto order = settings->GetRewardOrder())
            RouletteService::SetSpinsOrder(order(wheel));
        else
            engine::Log::Error("The roulette's settings reserve the order of wins but give none.");
    }
}

// Countdown and refresh timer.

void RouletteScreen::OnUpdate() {
    if (!canUpdateTimer || !settings) return;
    if (auto* label = timeForNextRefreshText.Get())
        label->SetText(
            RouletteUtil::ToTotalHHMMSS(RouletteService::TimeLeft(settings->RouletteUpdateInterval()), CountdownMask));
    // A period that ends during a spin waits until the wheel is idle again. Refreshing earlier
    // would replace the sectors while a win is still being shown.
    if (isInIdle && shouldUpdateRoulette) RefreshRouletteItems();
}

void RouletteScreen::SetUpdateTimer() {
    if (!settings) return;
    const double left = RouletteService::TimeLeft(settings->RouletteUpdateInterval()).TotalSeconds();
    // The fraction is cut off, so 90.7 seconds left gives a delay of 90. A period that is already
    // over gives 0.
    const float delay = left > 0 ? static_cast<float>(static_cast<long long>(left)) : 0.f;
    // No tag: hiding the screen keeps it; the object owns it, so it never outlives the screen.
    engine::tween::DelayedCall(
        GetOwner(), delay, [this] { shouldUpdateRoulette = true; }, true);
}

// Buttons.

void RouletteScreen::HideSpinButtons() {
    // Used while the wheel turns: neither way to spin is offered, and the countdown takes their
    // place.
    SetShown(rewardedVideoButton, false);
    SetShown(freeSpinButton, false);
    SetShown(reloadTimer, true);
}

void RouletteScreen::RefreshSpinButtons() {
    // Either the free spin or the video button is shown, never both; the countdown goes with the
    // video button.
    const bool free = RouletteService::IsFreeSpinAvailable();
    SetShown(freeSpinButton, free);
    SetShown(rewardedVideoButton, !free);
    SetShown(reloadTimer, !free);
}

void RouletteScreen::SendReward(const std::string&) {}

// Spin.

int RouletteScreen::ElementIndexOf(const std::shared_ptr<RouletteRewardContainer>& container) const {
    // Compares the containers themselves and not their rewards, because two coin sectors may pay
    // the same amount.
    for (std::size_t k = 0; k < elements.size(); ++k)
        if (auto* element = elements[k].Get(); element && element->GetRouletteRewardContainer() == container)
            return static_cast<int>(k);
    return -1;
}

std::shared_ptr<RouletteRewardContainer> RouletteScreen::PickWinner(const RouletteSectors& candidates) {
    // With a stored order of 3, 0, 5 and one spin done, the winner is the sector at position 0. If
    // the order is used up, the position is out of range or that sector is no longer active, the
    // weighted draw decides. Spin has already checked that there is wheel data and at least one
    // candidate.
    if (settings->IsRewardOrderReserved()) {
        const int count = RouletteService::SpinsCount();
        const auto order = RouletteService::SpinsOrder();
        if (count >= 0 && count < static_cast<int>(order.size())) {
            const int position = order[static_cast<std::size_t>(count)];
            if (position >= 0 && position < static_cast<int>(currentRewards.size())) {
                const auto& reserved = currentRewards[static_cast<std::size_t>(position)]->reward;
                for (const auto& candidate : candidates)
                    if (candidate->reward == reserved) return candidate;
            }
        }
    }
    return rouletteData->GetRandomSpinReward(candidates);
}

void RouletteScreen::Spin(const std::string&) {
    // Content already won is inactive and drops out of the draw, while coin sectors can win again
    // and again.
    RouletteSectors candidates;
    for (const auto& sector : currentRewards)
        if (sector && sector->isActive) candidates.push_back(sector);
    // Without data or a sector to win the wheel cannot turn: the buttons stay as they are.
    if (!rouletteData || candidates.empty() || !settings) {
        engine::Log::Error("The roulette cannot spin: " +
                           std::string(!rouletteData ? "it has no wheel data." : "no sector can be won."));
        return;
    }
    // Set only after the checks above, because nothing would set it back to true if the spin did
    // not start.
    isInIdle = false;
    HideSpinButtons();
    if (auto* last = lastWinElement.Get()) last->HideWinEffect();

    DisposeSpinSound();
    if (auto* sounds = SoundManager(); sounds && !spinSound.soundKey.empty()) {
        // The callback may come after the screen is gone, so it holds a reference it can test. It
        // also compares handles, so the end of an earlier sound does not clear the handle of a
        // newer one.
        engine::Ref<S> self(this);
        try {
            spinSoundWrapper = sounds->AddSoundAndPlay(spinSound.soundKey, spinSound.soundClip,
                                                       [self](const General::Abstraction::AudioHandle& wrapper) {
                                                           if (self && self->spinSoundWrapper == wrapper)
                                                               self->spinSoundWrapper = nullptr;
                                                       });
        } catch (const engine::Exception& e) {
            engine::Log::Error("Sound '" + spinSound.soundKey + "' could not play: " + e.what());
        }
    }
    PlaySound(flyingCollectSound, SoundManager());

    const auto winner = PickWinner(candidates);
    int d = ElementIndexOf(winner);
    // The winner comes from `currentRewards`, so the search finds it, and its position there still
    // gives the right angle. If that position lies past the elements, no element is remembered and
    // no win effect plays.
    if (d < 0) {
        const auto it = std::find(currentRewards.begin(), currentRewards.end(), winner);
        d = static_cast<int>(it - currentRewards.begin());
        engine::Log::Warning("The roulette's winning sector has no element; the wheel stops at sector " +
                             std::to_string(d) + ".");
    }
    lastWinElement =
        d < static_cast<int>(elements.size()) ? elements[static_cast<std::size_t>(d)] : engine::Ref<RouletteElement>();

    const float duration = rouletteData->rotateDuration;
    // The effect ends one second before the wheel stops: a 4-second turn gives 3 seconds of
    // effect, and a turn under one second gives none of that wait.
    PlaySpinEffect(duration - 1.f);
    // Both are stored before the wheel moves, so leaving in mid-spin does not bring the free spin
    // back. The count rises only after PickWinner has read it; the first spin therefore uses entry
    // 0 of a reserved order.
    RouletteService::SetIsFreeSpinAvailable(false);
    RouletteService::SetSpinsCount(RouletteService::SpinsCount() + 1);

    auto sequence = PlaySpinAnimation(rouletteData->AngleForSegment(d), duration);
    // The win is applied as soon as the wheel stops. The elements and buttons follow one second
    // later, and only then does the screen become idle. Capturing the winner keeps its container
    // alive for the callback.
    sequence.AppendCallback([this, winner] {
        PlaySound(rewardGetSound, SoundManager());
        if (auto* last = lastWinElement.Get()) last->ShowWinEffect();
        ApplyRewards(winner);
    });
    sequence.AppendInterval(1.f);
    sequence.OnComplete([this] {
        RefreshVisual();
        RefreshSpinButtons();
        isInIdle = true;
    });
}

engine::tween::Sequence RouletteScreen::PlaySpinAnimation(float angle, float duration) {
    auto sequence = engine::tween::NewSequence(GetOwner());
    // The tag is what lets Hide stop a running spin by killing the tweens that carry it.
    sequence.SetTarget(Tag()).SetUpdate(true);
    if (auto* wheel = rotateTransform.Get()) {
        auto turn = engine::tween::Rotate(*wheel, {0.f, 0.f, angle}, duration, engine::tween::RotateMode::Beyond360);
        // A curve without keys would hold the wheel still: the default ease stands in.
        if (rouletteData && rouletteData->spinCurve.Length() > 0) turn.SetEase(rouletteData->spinCurve);
        sequence.Append(turn);
    } else {
        // Without a wheel transform the same time still passes, so the steps Spin appends keep
        // their timing.
        sequence.AppendInterval(duration);
    }
    return sequence;
}

engine::tween::Sequence RouletteScreen::PlaySpinEffect(float duration) {
    if (auto* effect = spinEffect.Get()) effect->Play(true);
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(Tag()).SetUpdate(true);
    sequence.AppendInterval(std::max(0.f, duration));
    // Copied so that the callback does not need the screen; it tests the reference again before
    // stopping the effect.
    engine::Ref<engine::render::ParticleSystem> effect = spinEffect;
    sequence.OnComplete([effect] {
        if (auto* e = effect.Get()) e->Stop(true);
    });
    return sequence;
}

// Win.

void RouletteScreen::ApplyRewards(const std::shared_ptr<RouletteRewardContainer>& container) {
    const auto reward = container->reward;
    const bool isCurrency = reward->Type == RewardType::Currency;
    // Content is marked received before the popup opens, so it stays received even if the popup is
    // never closed. Coins are paid only by the claim.
    if (!isCurrency) {
        if (auto pool = Rewards::RewardsPool::Service())
            pool->MarkAsReceived(reward->Id);
        else
            engine::Log::Error("The roulette finds no rewards pool; '" + reward->Id + "' is not marked received.");
    }
    auto popup = std::make_shared<PopupUnlockSettings>();
    popup->rewardAmount = reward->Amount;
    popup->rewardObject = reward->PreviewObject;
    // A preview object takes precedence, and the icon is passed only when there is none.
    popup->rewardSprite = reward->PreviewObject ? nullptr : reward->Icon;
    // The claim pays through the settings even when the screen is gone by then: a win is never lost.
    engine::Ref<S> self(this);
    const auto roulette = settings;
    popup->onScreenHide = [self, roulette, reward, isCurrency] {
        // The claim runs before the balance is read, so the widget bounces to the total that
        // includes the win.
        if (const auto claim = roulette->OnRewardClaimed()) claim(reward);
        if (!self) return;
        S& screen = *self.Get();
        if (isCurrency) {
            const auto getCurrency = roulette->GetCurrency();
            if (auto* widget = screen.MoneyWidgetInUse()) widget->SetValueWithBounce(getCurrency ? getCurrency() : 0);
            screen.SendReward("soft_" + std::to_string(reward->Amount));
        } else {
            screen.SendReward(reward->Id);
        }
        const bool anyActive = std::any_of(screen.currentRewards.begin(), screen.currentRewards.end(),
                                           [](const auto& sector) { return sector && sector->isActive; });
        // Coin sectors stay active, so this closes only a wheel whose sectors are all won content.
        // An empty list means Hide has already run, and closing again is avoided.
        if (!screen.currentRewards.empty() && !anyActive) screen.Hide();
    };
    // A content sector can be won once, a coin sector repeatedly. The flag has to be set before
    // CreatePopupUnlock, which may run the closing callback at once, and that callback checks for
    // active sectors.
    container->isActive = isCurrency;
    SaveRewards();
    CreatePopupUnlock(popup);
}

void RouletteScreen::CreatePopupUnlock(const std::shared_ptr<PopupUnlockSettings>& popupSettings) {
    if (auto root = UiManager()) {
        root->Show(UiPopupType::Unlock, PopupShowReason, popupSettings, nullptr);
        return;
    }
    // Without a popup the win would never be claimed: pay it at once.
    engine::Log::Error("The roulette cannot show 'Unlock': no UI root is registered; the win is paid at once.");
    if (popupSettings->onScreenHide) popupSettings->onScreenHide();
}

// Closing.

void RouletteScreen::Hide() {
    // Once per showing: a second hide would close the flow state after this one as well.
    if (isHidden) {
        engine::Log::Warning("The roulette screen is already hidden.");
        return;
    }
    // Set before the UI root is asked to hide, so a nested call stops at the check above.
    // Initialize resets it for the next showing.
    isHidden = true;
    canUpdateTimer = false;
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(Tag(), false);
    // Not followed by SaveRewards, so the stored sectors survive for the next opening.
    currentRewards.clear();
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), "close", nullptr, nullptr);
    else
        engine::Log::Error("The roulette screen cannot hide: no UI root is registered.");
    // The settings hear about the hiding last, after the request to the UI root; their callback
    // may be empty.
    if (settings)
        if (const auto onHide = settings->OnScreenHide()) onHide();
}

void RouletteScreen::CloseButton_OnClicked() {
    // During a spin the click does not hide the screen, but a video request is cancelled in either
    // case.
    if (isInIdle) Hide();
    if (auto* video = rewardedVideoButton.Get()) video->Cancel();
}

void RouletteScreen::RewardedVideoButton_OnRewardedVideoButtonShow(AdActionResultType result) {
    // Any other result leaves the wheel and its buttons as they were, so the player can try again.
    if (result == AdActionResultType::Success) Spin("ads");
}

void RouletteScreen::FreeSpinButton_OnClicked() {
    Spin("free");
}

void RouletteScreen::DisposeSpinSound() {
    // Does nothing without a playing sound, so both OnDisable and the start of a spin can call it
    // unconditionally.
    if (!spinSoundWrapper) return;
    if (auto* sounds = SoundManager()) sounds->Stop(spinSoundWrapper);
    spinSoundWrapper = nullptr;
}

}  // namespace Modules::UiKit
