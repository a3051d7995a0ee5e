/*
 * Runs a shop visit from drawing the offers to closing the screen. Initialize draws content,
 * arranges and prices three offers, hands them to the slots and creates the 3D scene on first use.
 * An opened slot calls back into RewardSlot_OnOpen, which pays the reward, refreshes all balances
 * and shows the unlock popup; hiding that popup leads to ReactOnUnlock, which decides whether the
 * continue button replaces the offers. Fades carry this screen as their id, so that the next
 * Initialize can stop those of an earlier visit.
 */
#include "meta/ThreeItemShop/ThreeItemShopScreenBase.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "meta/Rewards/RewardsPool.h"
#include "meta/ThreeItemShop/ThreeItemShopRewardSlot.h"
#include "meta/ThreeItemShop/ThreeItemShopView.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Modules::UiKit {

using S = ThreeItemShopScreenBase;

ENGINE_REGISTER_TYPE(ThreeItemShopScreenBase) {
    r.Name("Modules.UiKit.ThreeItemShopScreenBase").Base<UiScreen>().Constructor<>();
    r.Field("shopViewBlueprint", &S::shopViewBlueprint)
        .Field("buttonClose", &S::buttonClose)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("slots", &S::slots)
        .Field("slotsCanvasGroup", &S::slotsCanvasGroup)
        .Field("continueButton", &S::continueButton)
        .Field("continueCanvasGroup", &S::continueCanvasGroup);
}

namespace {
// Sets all three properties together, so a group never keeps the half-faded alpha or blocked input
// of an earlier visit. A missing group is skipped.
void SetGroup(engine::ui::CanvasGroup* group, bool active, bool interactable, float alpha) {
    if (!group) return;
    group->GetSceneObject().SetActive(active);
    group->SetInteractable(interactable);
    group->SetAlpha(alpha);
}
}  // namespace

// Moves content toward the third position and fills the gaps with coin offers, using the index of
// each draw that came up empty. With A and B drawn but not C, the result is A, coins(2), B; with
// only A it is coins(2), coins(1), A. Without a coin function the gaps stay null.
std::vector<S::RewardPtr> ThreeItemShopScreenBase::LayOutOffers(const RewardPtr& a, const RewardPtr& b,
                                                                const RewardPtr& c,
                                                                const std::function<RewardPtr(int)>& g) {
    auto coins = [&g](int k) { return g ? g(k) : nullptr; };
    if (a && b && c) return {a, b, c};
    if (a && b) return {a, coins(2), b};
    if (a && c) return {a, coins(1), c};
    if (a) return {coins(2), coins(1), a};
    if (b && c) return {b, coins(0), c};
    if (b) return {coins(0), coins(2), b};
    if (c) return {coins(0), coins(1), c};
    return {coins(0), coins(1), coins(2)};
}

MoneyWidget* ThreeItemShopScreenBase::MoneyWidgetInUse() const {
    if (auto* own = moneyWidget.Get()) return own;
    auto root = UiManager();
    return root ? root->MoneyWidget() : nullptr;
}

int ThreeItemShopScreenBase::Money() const {
    if (!settings) return 0;
    auto get = settings->GetMoney();
    return get ? get() : 0;
}

void ThreeItemShopScreenBase::OnWake() {
    UiScreen::OnWake();
    if (auto* group = slotsCanvasGroup.Get()) group->GetSceneObject().SetActive(true);
    if (auto* group = continueCanvasGroup.Get()) group->GetSceneObject().SetActive(false);
}

void ThreeItemShopScreenBase::OnEnable() {
    UiScreen::OnEnable();
    for (const auto* button : {&buttonClose, &continueButton})
        if (auto* b = button->Get()) b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &S::CloseClick));
    // The 3D scene need not be a child of this screen, so it is switched on and off along with it
    // by hand. On the first visit it may not exist yet.
    if (auto* view = shopView.Get()) view->GetSceneObject().SetActive(true);
}

void ThreeItemShopScreenBase::OnDisable() {
    for (const auto* button : {&buttonClose, &continueButton})
        if (auto* b = button->Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &S::CloseClick));
    if (auto* view = shopView.Get()) view->GetSceneObject().SetActive(false);
    UiScreen::OnDisable();
}

void ThreeItemShopScreenBase::OnDestroy() {
    // The scene is a separate object owned by this screen, so it would outlive the screen if it
    // were not destroyed here.
    if (auto* view = shopView.Get()) engine::scene::Destroy(&view->GetSceneObject());
    UiScreen::OnDestroy();
}

// Prepares a visit and can run repeatedly on the same screen. Offers, slots and groups are set up
// afresh each time, while the 3D scene is kept.
void ThreeItemShopScreenBase::Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                                         std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(screenSettings, std::move(stateEvents));
    if (!screenSettings) {
        settings = nullptr;
        return;
    }
    auto shop = std::dynamic_pointer_cast<IThreeItemShopScreenSettings>(screenSettings);
    if (!shop) throw engine::InvalidCastException("The three-item shop needs IThreeItemShopScreenSettings");
    settings = shop;
    wasHidden = false;
    // The fades of an earlier visit belong to it.
    engine::tween::Kill(this, false);

    if (auto* widget = MoneyWidgetInUse()) widget->Initialize(Money());
    // A copy: doubling a premium price must not change the settings' records.
    infos = settings->RewardInfos();

    const auto lists = settings->GetRewardsPoolListsSlot();
    const bool skipReserved = settings->ShouldSkipReservedReward();
    const bool reserve = settings->ShouldReserveReward();
    // Draws the content for position k, counted from 0, under a pool name counted from 1: k = 2
    // uses "three_item_shop_3". A null result means the position needs a coin offer.
    auto draw = [&](int k) -> RewardPtr {
        const auto from = lists ? lists(k) : std::vector<std::string>{};
        return Rewards::Reward::CreateFromPool(RewardsPoolMetaPrefix + std::to_string(k + 1), from, skipReserved,
                                               reserve);
    };
    // Slot 3 is drawn first. Draws may reserve rewards and skip reserved ones, so changing this
    // order can change which slot gets which content.
    const RewardPtr c = draw(2);
    const RewardPtr b = draw(1);
    const RewardPtr a = draw(0);
    const auto offers = LayOutOffers(a, b, c, settings->GetRewardForSlot());

    // The smallest of the three sizes keeps the loop in range. With two slots and three records,
    // two offers are set up and the mismatch is logged.
    const std::size_t count = std::min({slots.size(), infos.size(), offers.size()});
    if (slots.size() != SlotsCount || infos.size() != SlotsCount)
        engine::Log::Error("The three-item shop needs three slots and three offers; it has " +
                           std::to_string(slots.size()) + " and " + std::to_string(infos.size()) + ".");
    // The callbacks hold a Ref that they test before use, since a slot or popup may call after
    // this screen is gone.
    engine::Ref<S> self(this);
    for (std::size_t i = 0; i < count; ++i) {
        auto& info = infos[i];
        // Prices belong to screen positions, not to draws: content from draw B that was moved to
        // the third position takes the third record's price.
        info.reward = offers[i];
        // A base price of 500 becomes 1000 for a premium reward. This and the isAds reset must
        // come before the slot's Initialize, which copies the record.
        if (info.reward && info.reward->IsPremium) info.price *= 2;
        info.isAds = false;
        if (auto* slot = slots[i].Get())
            slot->Initialize(
                info,
                [self](const ThreeItemShopRewardInfo& opened) {
                    if (self) self->RewardSlot_OnOpen(opened);
                },
                settings->GetMoney(), settings->SpendMoney(), settings->CanUseAdsButtonAgainstInactive(),
                settings->Placement());
    }

    // Created once and reused on later visits, so Root() matters only at the first creation.
    if (!shopView && shopViewBlueprint) {
        auto& view = engine::scene::Instantiate(shopViewBlueprint.get(), settings->Root());
        shopView = engine::Ref<ThreeItemShopView>(view.GetComponent<ThreeItemShopView>());
        if (!shopView) engine::Log::Error("The three-item shop's scene template has no ThreeItemShopView.");
    }

    SetGroup(slotsCanvasGroup.Get(), true, true, 1.f);
    SetGroup(continueCanvasGroup.Get(), false, false, 0.f);
}

// The order matters: the reward is marked and paid first, then the slots and the counter read the
// new balance, and the popup comes last. An offer without a reward ends here with no payment and
// no popup.
void ThreeItemShopScreenBase::RewardSlot_OnOpen(const ThreeItemShopRewardInfo& info) {
    const auto& reward = info.reward;
    if (!settings || !reward) return;
    // Only content is marked as received; coin amounts can be given out again.
    if (reward->Type == Rewards::RewardType::Content) {
        if (auto pool = Rewards::RewardsPool::Service())
            pool->MarkAsReceived(reward->Id);
        else
            engine::Log::Error("The three-item shop finds no rewards pool to mark '" + reward->Id + "' received.");
    }
    if (auto open = settings->OnOpen()) open(reward);
    // Opening one offer can change what the others allow. With a balance of 250, a free offer of
    // 100 coins makes a 300-coin offer affordable, while a purchase can put one out of reach.
    for (const auto& slot : slots)
        if (auto* s = slot.Get()) s->RefreshLabels();
    if (auto* widget = MoneyWidgetInUse()) widget->SetMoneyCount(Money());

    auto popup = std::make_shared<PopupUnlockSettings>();
    popup->rewardAmount = reward->Amount;
    popup->rewardObject = reward->PreviewObject;
    // The icon is only a substitute for a reward that has no preview object.
    if (!reward->PreviewObject) popup->rewardSprite = reward->Icon;
    engine::Ref<S> self(this);
    // The visit goes on only when the popup hides, so the buying animation and the fade to the
    // continue button wait until then.
    popup->onScreenHide = [self] {
        if (self) self->OnNewItemUnlockPanelClose();
    };
    CreatePopupUnlock(popup);
}

void ThreeItemShopScreenBase::CreatePopupUnlock(std::shared_ptr<IPopupUnlockSettings> popupSettings) {
    if (auto root = UiManager())
        root->Show(UiPopupType::Unlock, PopupShowReason, std::move(popupSettings), nullptr);
    else
        engine::Log::Error("The three-item shop cannot show 'Unlock': no UI root is registered.");
}

void ThreeItemShopScreenBase::OnNewItemUnlockPanelClose() {
    ReactOnUnlock();
}

void ThreeItemShopScreenBase::ReactOnUnlock() {
    if (auto* view = shopView.Get()) view->PlayBuyingAnimation();
    // A slot counts as finished when it is missing, opened or too expensive. With two offers
    // opened and 150 coins left, a third at 400 ends the shop, but an unopened free offer keeps it
    // going.
    const bool nothingLeft = std::all_of(slots.begin(), slots.end(), [](const engine::Ref<ThreeItemShopRewardSlot>& s) {
        return !s || s->IsOpened() || !s->CanBeOpened();
    });
    if (!nothingLeft) return;
    auto* slotsGroup = slotsCanvasGroup.Get();
    // Deactivates the offers before the continue group appears, and starts that group at alpha 0
    // so it has something to fade from.
    auto showContinue = [this] {
        if (auto* group = slotsCanvasGroup.Get()) group->GetSceneObject().SetActive(false);
        if (auto* group = continueCanvasGroup.Get()) {
            SetGroup(group, true, true, 0.f);
            engine::tween::Fade(*group, 1.f, GroupFadeDuration).SetId(this);
        }
    };
    if (!slotsGroup) {
        showContinue();
        return;
    }
    // Blocks input before the fade starts, so no offer can be pressed during its 0.3 seconds. The
    // continue button then fades in for another 0.3 seconds.
    slotsGroup->SetInteractable(false);
    engine::tween::Fade(*slotsGroup, 0.f, GroupFadeDuration).SetId(this).OnComplete(showContinue);
}

void ThreeItemShopScreenBase::ButtonClose_OnClick() {
    // Close and continue both end the visit, once.
    if (wasHidden) return;
    // Set before the hide request and the close callback, so a further press during either of them
    // does nothing.
    wasHidden = true;
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), "close", nullptr, nullptr);
    else
        engine::Log::Error("The three-item shop cannot hide: no UI root is registered.");
    // Runs even when no UI root was found, so the settings still learn that the visit has ended.
    if (settings)
        if (auto close = settings->OnClose()) close();
}

}  // namespace Modules::UiKit
