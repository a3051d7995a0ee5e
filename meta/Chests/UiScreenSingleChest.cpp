/*
 * Runs one visit to a screen where a single chest opens for a prize. Initialize picks the prize
 * and resets the visit's flags, a successful answer from the rewarded button starts the timed
 * opening, and OnChestOpened then shows the prize in a popup or in the screen's own panel. Both
 * ways end in ClaimButton_OnClick, which pays through the settings, while a skip goes straight to
 * HideScreen. The flags isOpening and wasHidden keep late or repeated answers from acting twice,
 * and the delays carry the screen as their tween target so that one Kill call stops them.
 */
#include "meta/Chests/UiScreenSingleChest.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "meta/Chests/ChestAnimator.h"
#include "meta/Chests/CurveEase.h"
#include "meta/Common/SceneToggles.h"
#include "meta/Rewards/RewardsPool.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"
#include "ui/UiKit/Tweens/DynamicElement.h"

namespace Modules::UiKit {

using S = UiScreenSingleChest;

// Only the authored fields are registered; run state such as isReceived, isOpening and wasHidden
// stays out and is reset by Initialize.
ENGINE_REGISTER_TYPE(UiScreenSingleChest) {
    r.Name("Modules.UiKit.UiScreenSingleChest").Base<UiScreen>().Constructor<>();
    r.Field("rewardButton", &S::rewardButton)
        .Field("headerGiftText", &S::headerGiftText)
        .Field("giftClaimPanel", &S::giftClaimPanel)
        .Field("claimButton", &S::claimButton)
        .Field("giftImage", &S::giftImage)
        .Field("giftOpenConfetti", &S::giftOpenConfetti)
        .Field("chestParticleSystems", &S::chestParticleSystems)
        .Field("shineSystem", &S::shineSystem)
        .Field("rewardPanel", &S::rewardPanel)
        .Field("rewardIcon", &S::rewardIcon)
        .Field("rewardAmountText", &S::rewardAmountText)
        .Field("iconIdleAnimation", &S::iconIdleAnimation)
        .Field("chestModel", &S::chestModel)
        .Field("chestRoot", &S::chestRoot)
        .Field("shineScaleDelay", &S::shineScaleDelay)
        .Field("iconJumpCurve", &S::iconJumpCurve)
        .Field("iconFirstJumpOffset", &S::iconFirstJumpOffset)
        .Field("iconSecondJumpOffset", &S::iconSecondJumpOffset)
        .Field("iconFirstJumpDuration", &S::iconFirstJumpDuration)
        .Field("iconSecondJumpDuration", &S::iconSecondJumpDuration)
        .Field("iconJumpDelay", &S::iconJumpDelay)
        .Field("iconScaleDuration", &S::iconScaleDuration)
        .Field("openChestSoundSettings", &S::openChestSoundSettings);
}

General::Abstraction::ISoundManager* UiScreenSingleChest::SoundManager() {
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager.get();
}

void UiScreenSingleChest::OnWake() {
    UiScreen::OnWake();
    if (!chestModel) {
        engine::Log::Error("The single chest has no chest model; it opens without an animation.");
        return;
    }
    // The model is created once, under chestRoot, and serves every later visit. Without an
    // animator the opening still runs on its fixed delay, because the call to Open is guarded.
    auto& chest = engine::scene::Instantiate(chestModel.get(), chestRoot.Get());
    chestAnimator = engine::Ref<UiKit::ChestAnimator>(chest.GetComponentInChildren<UiKit::ChestAnimator>());
    if (!chestAnimator) engine::Log::Error("The single chest's model has no ChestAnimator.");
}

// The delegates name the private forwarders, which call the virtual handlers, so an override in a
// derived screen still receives the click. OnDisable has to remove the same forwarders, or
// enabling the screen again would register them a second time.
void UiScreenSingleChest::OnEnable() {
    UiScreen::OnEnable();
    if (auto* button = claimButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &S::ClaimClick));
    if (auto* button = rewardButton.Get()) {
        button->OnSkipButtonClick.Add(GetOwner(), engine::Delegate<void()>(this, &S::SkipClick));
        button->OnRewardedVideoButtonShow.Add(GetOwner(), {this, &S::VideoAnswer});
    }
    if (auto* shine = shineSystem.Get()) shine->Play();
}

void UiScreenSingleChest::OnDisable() {
    UiScreen::OnDisable();
    if (auto* button = claimButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::ClaimClick));
    if (auto* button = rewardButton.Get()) {
        button->OnSkipButtonClick.Remove(this, &S::SkipClick);
        button->OnRewardedVideoButtonShow.Remove(this, &S::VideoAnswer);
    }
}

void UiScreenSingleChest::OnDestroy() {
    // The screen may be destroyed after the tween manager is gone, so the manager is asked for
    // before anything is killed.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(&GetSceneObject(), false);
    UiScreen::OnDestroy();
}

void UiScreenSingleChest::Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                                     std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(screenSettings, std::move(stateEvents));
    auto chest = std::dynamic_pointer_cast<ISingleChestSettings>(screenSettings);
    // The throw comes before any run state changes, so the settings and prize of an earlier visit
    // stay as they were.
    if (!chest) throw engine::InvalidCastException("The single chest needs ISingleChestSettings");
    settings = chest;
    // A new visit: nothing of the last one may still fire.
    engine::tween::Kill(this, false);
    isReceived = isOpening = wasHidden = false;

    // The prize is looked for in three steps: the pool, then the settings' currency callback, then
    // 0 coins. The inner null check covers both a missing callback and one that returns nothing,
    // so currentReward is set from here on.
    currentReward =
        Rewards::Reward::CreateFromPool(RewardsPoolSlot, settings->RewardPoolLists(),
                                        settings->ShouldSkipReservedReward(), settings->ShouldReserveReward());
    if (!currentReward) {
        if (auto fallback = settings->GetCurrencyForReward()) currentReward = fallback();
        if (!currentReward) {
            engine::Log::Error("The single chest has no prize; it holds 0 coins.");
            currentReward = Rewards::Reward::CreateCurrencyReward(0, nullptr);
        }
        if (auto* label = rewardAmountText.Get()) label->SetText(std::to_string(currentReward->Amount));
    }
    // An amount of 0 or 1 hides the label, and 2 or more shows it.
    SetObjectActive(rewardAmountText, currentReward->Amount > 1);
    SetObjectActive(rewardPanel, false);
    if (auto* button = rewardButton.Get()) button->Initialize(settings->Placement());
    if (auto* image = giftImage.Get()) image->SetSprite(currentReward->Icon);
    if (auto* image = rewardIcon.Get()) image->SetSprite(currentReward->Icon);
    // This must follow the assignment of settings, because SetState asks them whether the popup is
    // used.
    SetState(State::AdsClaim);
}

void UiScreenSingleChest::SetState(State next) {
    state = next;
    SetObjectActive(rewardButton, next == State::AdsClaim);
    SetObjectActive(claimButton, next == State::Claim);
    // With the popup in use this panel stays hidden in every state, since the popup presents the
    // prize instead.
    SetObjectActive(giftClaimPanel, next != State::Gifts && !(settings && settings->ShouldUseUnlockPopup()));
    if (next != State::Gifts) SetObjectActive(giftOpenConfetti, true);
}

void UiScreenSingleChest::HideScreen(const std::string& result) {
    // Once per visit: a second hide would close the flow state after this one as well.
    if (wasHidden) {
        engine::Log::Warning("The single chest is already hidden; '" + result + "' is ignored.");
        return;
    }
    // Set before the calls below, so a hide requested from inside them returns at the guard above.
    wasHidden = true;
    engine::tween::Kill(this, false);
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), result, nullptr, nullptr);
    else
        engine::Log::Error("The single chest cannot hide: no UI root is registered.");
    // The callback runs even when no UI root was found, and it is told whether the prize was
    // claimed.
    if (settings)
        if (auto callback = settings->OnScreenHide()) callback(isReceived);
}

void UiScreenSingleChest::ClaimButton_OnClick() {
    // The prize is paid once per visit.
    if (wasHidden || !settings || !currentReward) return;
    // Only content prizes are marked in the pool; a coin prize goes straight to the claim
    // callback.
    if (currentReward->Type == Rewards::RewardType::Content) {
        if (auto pool = Rewards::RewardsPool::Service())
            pool->MarkAsReceived(currentReward->Id);
        else
            engine::Log::Error("The single chest finds no rewards pool to mark '" + currentReward->Id + "' received.");
    }
    if (auto claim = settings->OnClaimedCallback()) claim(currentReward);
    // This must be set before HideScreen, which passes it to the settings' hide callback.
    isReceived = true;
    HideScreen("get");
}

void UiScreenSingleChest::RewardedVideoButton_OnSkipButtonClick() {
    isReceived = false;
    HideScreen("close");
}

void UiScreenSingleChest::RewardedVideoButton_OnRewardedVideoButtonShow(ShowingAdsState, AdActionResultType result,
                                                                        float) {
    // isOpening stays set until the next Initialize, so a second successful answer in the same
    // visit neither restarts the delay nor opens the chest again.
    if (result != AdActionResultType::Success || !settings || isOpening || wasHidden) return;
    isOpening = true;
    SetObjectActive(rewardButton, false);
    if (auto* animator = chestAnimator.Get()) animator->Open();
    if (auto start = settings->OnGiftOpenStart()) start();
    PlaySound(openChestSoundSettings, SoundManager());
    // The target lets HideScreen and Initialize cancel the wait, so a skip during the opening
    // second means OnChestOpened is not called.
    engine::tween::DelayedCall(
        GetOwner(), OpeningDuration, [this] { OnChestOpened(); }, true)
        .SetTarget(this);
}

void UiScreenSingleChest::OnChestOpened() {
    for (const auto& particle : chestParticleSystems)
        if (auto* p = particle.Get()) {
            // Clearing first removes particles left from an earlier opening before the effect
            // starts again.
            p->Clear();
            p->Play();
        }
    if (!settings->ShouldUseUnlockPopup()) {
        ShowRewardInPanel();
        return;
    }
    auto popup = std::make_shared<PopupUnlockSettings>();
    popup->rewardAmount = currentReward->Amount;
    popup->rewardObject = currentReward->PreviewObject;
    // The icon is only the fallback for a prize that has no preview object.
    if (!currentReward->PreviewObject) popup->rewardSprite = currentReward->Icon;
    // The popup can outlive the screen, so its callback holds a weak reference and does nothing
    // once the screen is gone. If the screen is merely hidden, the wasHidden check in
    // ClaimButton_OnClick stops the claim.
    engine::Ref<S> self(this);
    popup->onScreenHide = [self] {
        if (self) self->ClaimButton_OnClick();
    };
    CreatePopupUnlock(popup);
}

// The panel's steps share one sequence, whose end brings up the claim button. Without an icon the
// jumps are left out, but the idle callback, the shineScaleDelay wait and the change to Claim
// still happen.
void UiScreenSingleChest::ShowRewardInPanel() {
    SetObjectActive(rewardPanel, true);
    auto* icon = rewardIcon.Get();
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    if (icon) {
        auto& transform = icon->GetTransform();
        transform.SetLocalScale({0.f, 0.f, 0.f});
        const float y0 = transform.LocalPosition().y;
        sequence.Insert(0.f, engine::tween::Scale(transform, 1.f, iconScaleDuration));
        // Each jump is a half-length move played forth and back, so it takes its full duration and
        // ends at y0. With the defaults the first starts at 0.1 s, peaks 100 above y0 at 0.3 s and
        // lands at 0.5 s; the second starts there, peaks 50 above y0 at 0.7 s and lands at 0.9 s.
        auto first = engine::tween::LocalMoveY(transform, y0 + iconFirstJumpOffset, iconFirstJumpDuration / 2.f);
        EaseByCurve(first, iconJumpCurve).SetLoops(2, engine::tween::LoopType::Yoyo);
        sequence.Insert(iconJumpDelay, first);
        auto second = engine::tween::LocalMoveY(transform, y0 + iconSecondJumpOffset, iconSecondJumpDuration / 2.f);
        EaseByCurve(second, iconJumpCurve).SetLoops(2, engine::tween::LoopType::Yoyo);
        sequence.Insert(iconJumpDelay + iconFirstJumpDuration, second);
    }
    // Appended after the inserted tweens, so the idle animation takes over the icon only once the
    // jumps have finished moving it.
    sequence.AppendCallback([this] {
        if (auto* idle = iconIdleAnimation.Get()) {
            idle->Initialize();
            idle->StartAnimationFromStartValue();
        }
    });
    sequence.AppendInterval(shineScaleDelay);
    sequence.OnComplete([this] { SetState(State::Claim); });
}

void UiScreenSingleChest::CreatePopupUnlock(std::shared_ptr<IPopupUnlockSettings> popupSettings) {
    if (auto root = UiManager())
        root->Show(UiPopupType::Unlock, PopupShowReason, std::move(popupSettings), nullptr);
    else
        engine::Log::Error("The single chest cannot show 'Unlock': no UI root is registered.");
}

}  // namespace Modules::UiKit
