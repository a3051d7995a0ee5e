/*
 * Runs a visit to the chest room from setup to hide. Initialize spawns the chests and lays the
 * prizes out in opening order; a tap then spends a key or asks for an interstitial, and OpenChest
 * hands out the next prize in that order, whichever chest was tapped. OnChestOpened pays the prize
 * once the chest reports back. UpdatePanels derives the key panel, the buttons and the automatic
 * hide from the key balance and the opened count, so it has to run after either changes. Delays
 * and sequences are targeted at the screen, which lets one Kill end them with the visit.
 */
#include "meta/Chests/UiScreenChestRoom.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/General/Services.h"
#include "meta/Chests/ChestAnimator.h"
#include "meta/Chests/ChestItem.h"
#include "meta/Chests/KeysPanel.h"
#include "meta/Rewards/RewardsPool.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/Ads/IUiAdsController.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"
#include "util/Extensions/ArrayExtension.h"

namespace Modules::UiKit {

using S = UiScreenChestRoom;

ENGINE_REGISTER_TYPE(UiScreenChestRoom) {
    r.Name("Modules.UiKit.UiScreenChestRoom").Base<UiScreen>().Constructor<>();
    r.Field("noThanksGroup", &S::noThanksGroup)
        .Field("rewardVideoAdvertisingButton", &S::rewardVideoAdvertisingButton)
        .Field("buttonsRoot", &S::buttonsRoot)
        .Field("bestPrizeIcon", &S::bestPrizeIcon)
        .Field("keysPanel", &S::keysPanel)
        .Field("chestItem", &S::chestItem)
        .Field("chestTransform", &S::chestTransform)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("screenAutomaticHideDuration", &S::screenAutomaticHideDuration)
        .Field("chestsAppearanceOffset", &S::chestsAppearanceOffset)
        .Field("noThanksDelay", &S::noThanksDelay)
        .Field("noThanksFadeDuration", &S::noThanksFadeDuration)
        .Field("openChestSoundSettings", &S::openChestSoundSettings)
        .Field("keysShowSoundSettings", &S::keysShowSoundSettings);
}

namespace {
// An empty getter counts as 0, so settings without GetKeys behave as having no keys.
int Call(const std::function<int()>& fn) {
    return fn ? fn() : 0;
}
}  // namespace

IUiAdsController* UiScreenChestRoom::UiAdsController() {
    // Looked up on first use and then kept; a lookup that finds nothing is tried again on the next
    // call.
    if (!uiAdsController) uiAdsController = General::Services::GetService<IUiAdsController>();
    return uiAdsController.get();
}

General::Abstraction::ISoundManager* UiScreenChestRoom::SoundManager() {
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager.get();
}

MoneyWidget* UiScreenChestRoom::MoneyWidget() const {
    // The screen's own widget wins over the UI root's. Both can be missing, so callers check for
    // null.
    if (auto* own = moneyWidget.Get()) return own;
    auto root = UiManager();
    return root ? root->MoneyWidget() : nullptr;
}

engine::tween::Tween UiScreenChestRoom::After(float delay, std::function<void()> fn) {
    // The target is what lets HideScreen and OnDestroy cancel the delay; callbacks passed here
    // capture a bare this.
    return engine::tween::DelayedCall(GetOwner(), delay, std::move(fn), true).SetTarget(this);
}

void UiScreenChestRoom::OnEnable() {
    UiScreen::OnEnable();
    if (auto* button = rewardVideoAdvertisingButton.Get()) {
        // OnDisable removes these same two methods, so enabling the screen again does not
        // subscribe them twice.
        button->OnSkipButtonClick.Add(GetOwner(), engine::Delegate<void()>(this, &S::SkipClick));
        button->OnRewardedVideoShown.Add(GetOwner(), {this, &S::VideoAnswer});
    }
}

void UiScreenChestRoom::OnDisable() {
    UiScreen::OnDisable();
    if (auto* button = rewardVideoAdvertisingButton.Get()) {
        button->OnSkipButtonClick.Remove(this, &S::SkipClick);
        button->OnRewardedVideoShown.Remove(this, &S::VideoAnswer);
    }
    // Tap listeners are added by Initialize, not by OnEnable, so chests disabled here answer taps
    // again only after a new Initialize.
    for (const auto& chest : chests)
        if (auto* c = chest.Get())
            if (auto* button = c->Button()) button->onClick.RemoveAllListeners();
}

void UiScreenChestRoom::OnDestroy() {
    UiScreen::OnDestroy();
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this, false);
}

// Start.

void UiScreenChestRoom::Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                                   std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(screenSettings, std::move(stateEvents));
    // Becomes true only when the best prize's popup hides; until then the room does not close by
    // itself, even with every chest opened.
    canBeClosed = false;
    auto room = std::dynamic_pointer_cast<IChestRoomSettings>(screenSettings);
    if (!room) throw engine::InvalidCastException("The chest room needs IChestRoomSettings");
    settings = room;

    // Read once: the game's settings build new prizes on every read.
    auto coinPrizes = settings->CurrencyRewards();
    // A malformed list is logged but does not stop the room: PreparePrizes drops null prizes and
    // fills the gaps.
    const bool wellFormed =
        coinPrizes.size() == static_cast<std::size_t>(CoinPrizesCount) &&
        std::all_of(coinPrizes.begin(), coinPrizes.end(), [](const RewardPtr& prize) { return prize && prize->Icon; });
    if (!wellFormed) engine::Log::Error(SetupErrorMessage);

    openedChests = 0;
    mboxClosing = inInterstitialProgress = alreadyClosing = false;
    wasHidden = false;
    // An ad answer remembers the visit it was asked in, so raising the number makes answers from
    // earlier visits stale.
    ++visit;
    // A room shown again without having hidden would otherwise keep last visit's chests as well.
    DestroyChests();

    if (auto* widget = MoneyWidget()) widget->Initialize(Call(settings->GetMoney()));

    auto* parent = chestTransform.Get();
    if (!chestItem) engine::Log::Error("The chest room has no chest template; it shows no chests.");
    // The index given to the tap listener must equal the chest's place in chests. Stopping at a
    // bad template, rather than skipping it, keeps the two in step.
    for (int i = 0; chestItem && i < ChestsCount; ++i) {
        auto& object = engine::scene::Instantiate(chestItem.get(), parent);
        auto* chest = object.GetComponent<ChestItem>();
        if (!chest) {
            engine::Log::Error("The chest room's chest template has no ChestItem.");
            engine::scene::Destroy(&object);
            break;
        }
        chest->Initialize();
        // Kept inactive until the appearance sequence below turns the animators on one by one.
        if (auto* animator = chest->ChestAnimator()) animator->GetSceneObject().SetActive(false);
        if (auto* button = chest->Button()) button->onClick.AddListener(GetOwner(), [this, i] { ChestTap(i); });
        chests.emplace_back(chest);
    }

    UpdatePanels();
    PreparePrizes(std::move(coinPrizes));

    if (auto* icon = bestPrizeIcon.Get()) icon->SetSprite(bestPrize ? bestPrize->Icon : nullptr);
    // Switched off after the first UpdatePanels, so that the call at the end of the sequence finds
    // the panel hidden and, if there are keys, plays its entrance after the chests have appeared.
    if (auto* panel = keysPanel.Get()) panel->GetSceneObject().SetActive(false);

    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    for (std::size_t i = 0; i < chests.size(); ++i) {
        if (auto* chest = chests[i].Get()) chest->TurnOffButtonUntilAnimationEvent();
        // The chests appear in order: with an offset of 0.1 s, chest 0 comes at once and chest 3
        // at 0.3 s.
        sequence.InsertCallback(chestsAppearanceOffset * static_cast<float>(i), [this, i] {
            if (i >= chests.size()) return;
            if (auto* chest = chests[i].Get())
                if (auto* animator = chest->ChestAnimator()) animator->GetSceneObject().SetActive(true);
        });
    }
    sequence.AppendCallback([this] { UpdatePanels(); });
}

void UiScreenChestRoom::PreparePrizes(std::vector<RewardPtr> coinPrizes) {
    coinPrizes.erase(std::remove(coinPrizes.begin(), coinPrizes.end(), nullptr), coinPrizes.end());
    // The best prize has three sources, tried in order: the reward pool, the settings' coin
    // fallback, and a currency reward of amount 0.
    bestPrize = Rewards::Reward::CreateFromPool(RewardsPoolSlot, settings->RewardsPoolLists(),
                                                settings->ShouldSkipReservedReward(), settings->ShouldReserveReward());
    if (!bestPrize) {
        if (auto fallback = settings->GetCurrencyForBestReward()) bestPrize = fallback();
        if (!bestPrize) {
            engine::Log::Error("The chest room has no best prize; it pays no coins in its place.");
            bestPrize = Rewards::Reward::CreateCurrencyReward(0, nullptr);
        }
    }
    // Only the coin prizes are shuffled. The best prize is inserted afterwards, so its place in
    // the opening order stays exactly the one asked for.
    chestScreenItems = coinPrizes;
    ::ArrayExtension::Shuffle(chestScreenItems);
    // Fewer coin prizes than chests: the missing ones repeat the coin prizes (the best prize's coins
    // when there are none), so that every chest has a prize.
    if (chestScreenItems.size() < static_cast<std::size_t>(CoinPrizesCount)) {
        engine::Log::Error("The chest room has " + std::to_string(chestScreenItems.size()) +
                           " coin prizes for eight chests; the missing ones repeat the others.");
        // Taken before the loop because the list grows inside it. With 5 prizes left of 8, k runs
        // 0, 1, 2 and repeats the first three of the shuffled list.
        const std::size_t have = chestScreenItems.size();
        for (std::size_t k = 0; chestScreenItems.size() < static_cast<std::size_t>(CoinPrizesCount); ++k)
            chestScreenItems.push_back(have ? chestScreenItems[k % have] : bestPrize);
    }
    int position = settings->BestPrizeOpenIndex();
    // The size itself is a valid position, meaning after the last coin prize. With 8 coin prizes
    // the range is 0..8, and a 9 becomes 8.
    const int last = static_cast<int>(chestScreenItems.size());
    if (position < 0 || position > last) {
        engine::Log::Error("The chest room's best prize position " + std::to_string(position) + " lies outside 0.." +
                           std::to_string(last) + "; it is clamped.");
        position = std::clamp(position, 0, last);
    }
    // With position 2, the third chest opened holds the best prize, and the coin prizes from index
    // 2 on move back by one.
    chestScreenItems.insert(chestScreenItems.begin() + position, bestPrize);
}

// Taps and opening.

void UiScreenChestRoom::ChestTap(int chestIndex) {
    if (chestIndex < 0 || chestIndex >= static_cast<int>(chests.size())) return;
    auto* chest = chests[static_cast<std::size_t>(chestIndex)].Get();
    // A second tap on a chest that is opening or open neither spends a key nor uses up a prize.
    if (!chest || chest->State() != ChestItemState::Closed) return;
    if (Call(settings->GetKeys()) > 0) {
        // The balance decides whether a chest opens; the panel only follows. TrySpendKey's result
        // is ignored because the panel may show no key to pop, for example while it hides.
        if (auto add = settings->AddKeys()) add(-1);
        if (auto* panel = keysPanel.Get()) panel->TrySpendKey();
        OpenChest(chestIndex);
    } else {
        TryToShowInterstitialForKeys(chestIndex);
    }
}

void UiScreenChestRoom::OpenChest(int chestIndex) {
    if (chestIndex < 0 || chestIndex >= static_cast<int>(chests.size()) ||
        !chests[static_cast<std::size_t>(chestIndex)])
        return;
    if (openedChests >= static_cast<int>(chestScreenItems.size())) {
        engine::Log::Error("The chest room has no prize left for chest " + std::to_string(chestIndex) + ".");
        return;
    }
    // Indexed by how many chests were opened before, not by chestIndex. The callback holds its own
    // pointer, so the prize outlives any change to the list during the animation.
    const RewardPtr prize = chestScreenItems[static_cast<std::size_t>(openedChests)];
    PlaySound(openChestSoundSettings, SoundManager());
    engine::Ref<S> self(this);
    chests[static_cast<std::size_t>(chestIndex)]->Open(
        prize ? prize->Icon : nullptr,
        [self, prize] {
            if (self) self->OnChestOpened(prize);
        },
        prize ? prize->Amount : 0);
    // Counted when the opening starts, so a chest tapped during this animation takes the next
    // prize. The count can therefore reach its end before the last prize is paid.
    ++openedChests;
}

bool UiScreenChestRoom::AnyChestOpening() const {
    return std::any_of(chests.begin(), chests.end(),
                       [](const engine::Ref<ChestItem>& c) { return c && c->IsOpening(); });
}

void UiScreenChestRoom::OnChestOpened(const RewardPtr& prize) {
    if (auto claim = settings->OnClaimedCallback()) claim(prize);
    // Read after the claim, so the counter includes coins the claim has just added.
    if (auto* widget = MoneyWidget()) widget->Initialize(Call(settings->GetMoney()));
    // Compares the pointer, not the contents: a coin prize with the same amount as the best one
    // does not open the popup.
    if (prize && prize == bestPrize) {
        // The game's claim marks it as well: the pool keeps both marks.
        if (prize->Type == Rewards::RewardType::Content) {
            if (auto pool = Rewards::RewardsPool::Service())
                pool->MarkAsReceived(prize->Id);
            else
                engine::Log::Error("The chest room finds no rewards pool to mark '" + prize->Id + "' received.");
        }
        auto popup = std::make_shared<PopupUnlockSettings>();
        popup->rewardAmount = prize->Amount;
        popup->rewardObject = prize->PreviewObject;
        // The sprite is only the substitute for a prize without a preview object.
        if (!prize->PreviewObject) popup->rewardSprite = prize->Icon;
        engine::Ref<S> self(this);
        // The popup's hide may come after the screen is gone, hence the checked reference. Closing
        // is allowed first, because UpdatePanels then decides whether to schedule the automatic
        // hide.
        popup->onScreenHide = [self] {
            if (!self) return;
            self->canBeClosed = true;
            self->UpdatePanels();
        };
        CreatePopupUnlock(popup);
    } else if (!AnyChestOpening()) {
        // While another chest is still opening, the refresh is left to the one that finishes last.
        UpdatePanels();
    }
    if (auto* button = rewardVideoAdvertisingButton.Get()) button->UpdateState();
}

void UiScreenChestRoom::CreatePopupUnlock(std::shared_ptr<IPopupUnlockSettings> popupSettings) {
    if (auto root = UiManager())
        root->Show(UiPopupType::Unlock, PopupShowReason, std::move(popupSettings), nullptr);
    else
        engine::Log::Error("The chest room cannot show 'Unlock': no UI root is registered.");
}

// Panels.

void UiScreenChestRoom::UpdatePanels() {
    if (mboxClosing || !settings) return;
    const int keys = Call(settings->GetKeys());
    if (auto* panel = keysPanel.Get()) {
        auto& panelObject = panel->GetSceneObject();
        // During its exit the panel's object is still active, so it counts as not shown. Keys
        // gained in that time start Show, which kills the exit together with the callback that
        // would switch the object off.
        const bool panelShown = panelObject.ActiveSelf() && !panel->IsHiding();
        // Acts only on a change between having keys and having none, so repeated calls do not
        // restart a running animation.
        if ((keys > 0) != panelShown) {
            if (keys <= 0) {
                engine::Ref<engine::scene::SceneObject> object(&panelObject);
                panel->Hide([object] {
                    if (auto* o = object.Get()) o->SetActive(false);
                });
            } else {
                panelObject.SetActive(true);
                panel->Show(Call(settings->GetKeys()), nullptr);
                PlaySound(keysShowSoundSettings, SoundManager());
            }
        }
    }

    // The buttons offer a way to more keys, so they go once the last chest has started to open,
    // even with no keys left.
    const bool show = keys <= 0 && openedChests != ChestsCount;
    if (auto* buttons = buttonsRoot.Get()) {
        const bool wasShown = buttons->ActiveSelf();
        buttons->SetActive(show);
        if (show) {
            if (auto* button = rewardVideoAdvertisingButton.Get()) button->Initialize(RewardedPlacement);
            // Only the step from hidden to shown restarts the delay; a refresh while the buttons
            // are visible leaves the group's fade alone.
            if (!wasShown) {
                if (auto* group = noThanksGroup.Get()) group->SetAlpha(0.f);
                // A delay left from an earlier showing would otherwise reveal the group too soon.
                if (noThanksCall.IsActive()) noThanksCall.Kill();
                noThanksCall = After(noThanksDelay, [this] { NoThanksButtonAppearance(); });
            }
        }
    }

    // Never while a chest still opens: its prize would go unpaid.
    if (!alreadyClosing && openedChests == ChestsCount && canBeClosed && !AnyChestOpening()) {
        // UpdatePanels can run again during the delay; the flag keeps it from scheduling a second
        // hide.
        alreadyClosing = true;
        if (auto* buttons = buttonsRoot.Get()) buttons->SetActive(false);
        After(screenAutomaticHideDuration, [this] { HideScreen("opened"); });
    }
}

void UiScreenChestRoom::NoThanksButtonAppearance() {
    if (auto* group = noThanksGroup.Get()) engine::tween::Fade(*group, 1.f, noThanksFadeDuration).SetTarget(this);
}

// Interstitial.

void UiScreenChestRoom::TryToShowInterstitialForKeys(int chestIndex) {
    // One request at a time: taps without a key are ignored until the pending ad has answered.
    if (inInterstitialProgress) return;
    auto* ads = UiAdsController();
    if (!ads) {
        engine::Log::Error("The chest room finds no UI ad controller; the chest stays closed.");
        return;
    }
    inInterstitialProgress = true;
    engine::Ref<S> self(this);
    const int askedIn = visit;
    ads->TryShowNineChestInterstitial([self, chestIndex, askedIn](AdActionResultType result) {
        // If the ad was asked for in visit 3 and the room is now in visit 4, the answer is dropped
        // before it can clear the new visit's progress flag or open one of its chests.
        if (!self || self->visit != askedIn || self->wasHidden) return;
        S& room = *self.Get();
        // Cleared for any result, so that after a failed ad the next tap can ask again.
        room.inInterstitialProgress = false;
        if (result != AdActionResultType::Success) return;
        // A key may have opened the chest while the ad ran.
        const bool closed = chestIndex >= 0 && chestIndex < static_cast<int>(room.chests.size()) &&
                            room.chests[static_cast<std::size_t>(chestIndex)] &&
                            room.chests[static_cast<std::size_t>(chestIndex)]->State() == ChestItemState::Closed;
        if (!closed) return;
        // No key is spent here, as the ad takes its place. OpenChest does not refresh the panels
        // itself, so that follows at once.
        room.OpenChest(chestIndex);
        room.UpdatePanels();
    });
}

// Leaving.

void UiScreenChestRoom::DestroyChests() {
    for (const auto& chest : chests)
        if (auto* c = chest.Get()) {
            // Tweens aimed at the chest are stopped before its object is destroyed.
            engine::tween::Kill(c, false);
            engine::scene::Destroy(&c->GetSceneObject());
        }
    // With the list empty, the range checks in ChestTap and OpenChest reject any index that still
    // arrives.
    chests.clear();
}

void UiScreenChestRoom::HideScreen(const std::string& result) {
    // Once per visit: a second hide would close the flow state after this one as well.
    if (wasHidden) {
        engine::Log::Warning("The chest room is already hidden; '" + result + "' is ignored.");
        return;
    }
    // Set before the calls below, so a hide requested from within them is ignored too.
    wasHidden = true;
    // The pending delays and the appearance belong to this visit.
    engine::tween::Kill(this, false);
    DestroyChests();
    // The root is asked to hide before the settings' callback runs, which is the order
    // IChestRoomSettings promises.
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), result, nullptr, nullptr);
    else
        engine::Log::Error("The chest room cannot hide: no UI root is registered.");
    if (settings)
        if (auto callback = settings->OnScreenHide()) callback();
}

void UiScreenChestRoom::RewardVideoButton_OnSkipButtonClick() {
    // The pending reward request is stopped before the screen starts to leave.
    if (auto* button = rewardVideoAdvertisingButton.Get()) button->StopRewardRequest();
    HideScreen("close");
}

void UiScreenChestRoom::RewardVideoButton_OnRewardedVideoButtonShow(AdActionResultType result) {
    if (result != AdActionResultType::Success) return;
    // The keys are added, not set: from 0 the balance becomes MaxKeysValue, and the refresh below
    // then swaps the buttons for the key panel.
    if (auto add = settings->AddKeys()) add(MaxKeysValue);
    UpdatePanels();
}

}  // namespace Modules::UiKit
