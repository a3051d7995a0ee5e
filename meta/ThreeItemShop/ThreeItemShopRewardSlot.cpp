/*
 * Drives one shop offer from setup to its single opening. Initialize picks the mode from the
 * reward and resets the visuals, and the click handlers then lead through OpenForMoney to Open,
 * which reports back through the stored callback. The balance is never cached: it is read through
 * getMoney at every check, so coins earned or spent in another slot count here after
 * RefreshLabels. The guards against opening twice sit in the click and video handlers, not in Open
 * or OpenForMoney, so new callers must check isOpened themselves.
 */
#include "meta/ThreeItemShop/ThreeItemShopRewardSlot.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "meta/Common/SceneToggles.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit {

using T = ThreeItemShopRewardSlot;

ENGINE_REGISTER_TYPE(ThreeItemShopRewardSlot) {
    r.Name("Modules.UiKit.ThreeItemShopRewardSlot").Base<engine::scene::Component>().Constructor<>();
    r.Field("rewardImage", &T::rewardImage)
        .Field("commonButton", &T::commonButton)
        .Field("priceOpened", &T::priceOpened)
        .Field("priceButtonRoot", &T::priceButtonRoot)
        .Field("priceOutline", &T::priceOutline)
        .Field("priceButton", &T::priceButton)
        .Field("adsOpened", &T::adsOpened)
        .Field("adsButtonRoot", &T::adsButtonRoot)
        .Field("adsOutline", &T::adsOutline)
        .Field("rewardVideoButton", &T::rewardVideoButton)
        .Field("textPriceLabels", &T::textPriceLabels)
        .Field("textTicketsReward", &T::textTicketsReward)
        .Field("notEnoughTicketsRoot", &T::notEnoughTicketsRoot)
        .Field("ticketsRoot", &T::ticketsRoot)
        .Field("inventoryItemRoot", &T::inventoryItemRoot);
}

namespace {

// Falls back to the raw key, so a free offer still has a caption when no localization service is
// registered.
std::string GetText() {
    if (auto localization = General::Services::LocalizationManager())
        return localization->GetLocalizedText(ThreeItemShopRewardSlot::GetTextKey);
    engine::Log::Error("Three-item shop: no localization service; the free offer shows its text key.");
    return ThreeItemShopRewardSlot::GetTextKey;
}
}  // namespace

void ThreeItemShopRewardSlot::OnEnable() {
    if (auto* button = priceButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &T::PriceClick));
    if (auto* button = commonButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &T::CommonClick));
    if (auto* button = rewardVideoButton.Get()) button->OnRewardedVideoShown.Add(GetOwner(), {this, &T::VideoAnswer});
}

// Mirrors OnEnable. Removal has to name the same object and method as the subscription, or
// listeners would pile up each time the slot is enabled again.
void ThreeItemShopRewardSlot::OnDisable() {
    if (auto* button = priceButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &T::PriceClick));
    if (auto* button = commonButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &T::CommonClick));
    if (auto* button = rewardVideoButton.Get()) button->OnRewardedVideoShown.Remove(this, &T::VideoAnswer);
}

void ThreeItemShopRewardSlot::SetPriceLabels(const std::string& text) {
    for (const auto& label : textPriceLabels)
        if (auto* l = label.Get()) l->SetText(text);
}

// May run again for a later visit, so it clears the opened state and hides both button sets before
// showing the one it needs. The placement is only stored here; InitializeButtonAsRewarded passes
// it on.
void ThreeItemShopRewardSlot::Initialize(const ThreeItemShopRewardInfo& info, OpenCallback onOpenCallback,
                                         std::function<int()> getMoneyFn, SpendCallback spendMoneyFn,
                                         bool useAdsButtonAgainstInactive, const std::string& buttonPlacement) {
    rewardInfo = info;
    getMoney = std::move(getMoneyFn);
    spendMoney = std::move(spendMoneyFn);
    canUseAdsAgainstInactive = useAdsButtonAgainstInactive;
    placement = buttonPlacement;
    const bool content = info.reward && info.reward->Type == Rewards::RewardType::Content;
    // Only content that is not flagged as a video offer costs coins. A coin amount, a missing
    // reward or a flagged offer all become Free; Ads mode is entered only through
    // InitializeButtonAsRewarded.
    currentMode = content && !info.isAds ? Mode::Price : Mode::Free;
    isOpened = false;
    for (const auto* object : {&priceOpened, &priceButtonRoot, &priceOutline, &adsOpened, &adsButtonRoot, &adsOutline})
        SetObjectActive(*object, false);
    SetObjectActive(priceButton, false);
    SetObjectActive(rewardVideoButton, false);
    if (currentMode == Mode::Price) {
        price = info.price;
        SetPriceLabels(std::to_string(price));
    } else {
        price = 0;
        SetPriceLabels(GetText());
    }
    SetObjectActive(priceButtonRoot, true);
    SetObjectActive(priceButton, true);
    SetObjectActive(priceOutline, true);
    // Must follow the activation of priceButtonRoot above, because it hides that root again when
    // the balance is too low.
    UpdatePriceLabels();
    onOpen = std::move(onOpenCallback);
    UpdateRewardView();
}

// Content shows its icon and hides the coin display; any other reward type shows its amount as
// text and hides the item display.
void ThreeItemShopRewardSlot::UpdateRewardView() {
    const auto& reward = rewardInfo.reward;
    if (!reward) return;
    if (reward->Type == Rewards::RewardType::Content) {
        if (auto* image = rewardImage.Get()) image->SetSprite(reward->Icon);
        SetObjectActive(inventoryItemRoot, true);
        SetObjectActive(ticketsRoot, false);
        SetObjectActive(textTicketsReward, false);
    } else {
        if (auto* label = textTicketsReward.Get()) label->SetText(std::to_string(reward->Amount));
        SetObjectActive(textTicketsReward, true);
        SetObjectActive(ticketsRoot, true);
        SetObjectActive(inventoryItemRoot, false);
    }
}

void ThreeItemShopRewardSlot::UpdatePriceLabels() {
    switch (currentMode) {
        case Mode::Price: {
            // A balance equal to the price is enough. With a price of 200, a balance of 200 shows
            // the button, while 199 hides it and shows the not-enough notice instead.
            const bool affordable = Money() >= price;
            SetObjectActive(priceButtonRoot, affordable);
            SetObjectActive(notEnoughTicketsRoot, !affordable);
            break;
        }
        case Mode::Free:
            SetObjectActive(priceButtonRoot, true);
            SetObjectActive(notEnoughTicketsRoot, false);
            break;
        case Mode::Ads:
            throw engine::InvalidOperationException("A rewarded offer has no price labels");
    }
}

void ThreeItemShopRewardSlot::RefreshLabels() {
    // An opened offer must keep its buttons hidden, and a free one does not depend on the balance.
    // The mode test also keeps an Ads offer away from the exception in UpdatePriceLabels.
    if (currentMode == Mode::Price && !isOpened) UpdatePriceLabels();
}

bool ThreeItemShopRewardSlot::CanBeOpened() const {
    // Looks at mode and balance only and stays true for an opened free offer, so callers combine
    // it with IsOpened.
    return currentMode != Mode::Price || Money() >= price;
}

void ThreeItemShopRewardSlot::OpenForMoney() {
    switch (currentMode) {
        case Mode::Price:
            // Checks the balance again at the moment of the click, since the labels may date from
            // before another purchase. Too few coins end the call without any change.
            if (Money() < price) return;
            // Spends before Open, because Open triggers the screen's callback, which refreshes the
            // other slots and the money counter from the new balance.
            if (spendMoney) spendMoney(price, rewardInfo.reward ? rewardInfo.reward->Id : std::string());
            Open();
            break;
        case Mode::Free:
            Open();
            break;
        case Mode::Ads:
            throw engine::InvalidOperationException("A rewarded offer is not opened for coins");
    }
}

void ThreeItemShopRewardSlot::Open() {
    if (currentMode == Mode::Ads) {
        SetObjectActive(adsOpened, true);
        SetObjectActive(rewardVideoButton, false);
    } else {
        SetObjectActive(priceOpened, true);
        SetObjectActive(priceButton, false);
    }
    SetObjectActive(priceButtonRoot, false);
    SetObjectActive(adsButtonRoot, false);
    SetObjectActive(notEnoughTicketsRoot, false);
    // Set before the callback runs: the screen answers by calling RefreshLabels on every slot,
    // this one included, and without the flag a bought offer would get its price button or the
    // not-enough notice back.
    isOpened = true;
    if (onOpen) onOpen(rewardInfo);
}

// Switches the slot to Ads mode. Call it after Initialize, which supplies the placement and would
// otherwise set the mode back to Price or Free.
void ThreeItemShopRewardSlot::InitializeButtonAsRewarded() {
    currentMode = Mode::Ads;
    SetObjectActive(adsButtonRoot, true);
    SetObjectActive(rewardVideoButton, true);
    SetObjectActive(adsOutline, true);
    SetObjectActive(notEnoughTicketsRoot, false);
    if (auto* button = rewardVideoButton.Get()) button->Initialize(placement);
}

void ThreeItemShopRewardSlot::PriceButton_OnClick() {
    // A second press on an opened offer would buy it again.
    if (isOpened) return;
    OpenForMoney();
}

void ThreeItemShopRewardSlot::RewardVideoButton_OnRewardedVideoButtonShow(AdActionResultType result) {
    // Any result other than Success leaves the offer closed, so the video can be tried again.
    if (result == AdActionResultType::Success && !isOpened) Open();
}

void ThreeItemShopRewardSlot::CommonButton_OnClick() {
    // The Ads test is needed on its own, because CanBeOpened is true in that mode and OpenForMoney
    // would throw.
    if (isOpened || !CanBeOpened() || currentMode == Mode::Ads) return;
    OpenForMoney();
}

}  // namespace Modules::UiKit
