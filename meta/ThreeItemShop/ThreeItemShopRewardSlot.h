#pragma once
// One offer of the three-item shop: a content item bought for coins (Price), a coin amount taken for
// free (Free), or an offer opened by a rewarded video (Ads, which nothing in the game sets up). It
// opens once, then reports itself to the screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/Abstraction/AdEnums.h"
#include "meta/ThreeItemShop/ThreeItemShopRewardInfo.h"

namespace Modules::UiKit {

class RewardedVideoAdvertisingButton;

class ThreeItemShopRewardSlot : public engine::content::SerializedComponent<ThreeItemShopRewardSlot> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;
    using OpenCallback = std::function<void(const ThreeItemShopRewardInfo&)>;
    using SpendCallback = std::function<void(int, const std::string&)>;

    enum class Mode { Price = 0, Ads = 1, Free = 2 };

    static constexpr const char* GetTextKey = "label_get";

    virtual void Initialize(const ThreeItemShopRewardInfo& info, OpenCallback onOpen, std::function<int()> getMoney,
                            SpendCallback spendMoney, bool useAdsButtonAgainstInactive, const std::string& placement);
    virtual void RefreshLabels();
    virtual void UpdateRewardView();
    // InvalidOperationException in Ads mode.
    virtual void UpdatePriceLabels();
    virtual void Open();
    // InvalidOperationException in Ads mode.
    virtual void OpenForMoney();
    virtual void InitializeButtonAsRewarded();
    virtual void PriceButton_OnClick();
    virtual void RewardVideoButton_OnRewardedVideoButtonShow(AdActionResultType result);
    virtual void CommonButton_OnClick();

    // Ads and Free: always; Price: when the balance covers the price.
    bool CanBeOpened() const;
    const ThreeItemShopRewardInfo& RewardInfo() const { return rewardInfo; }
    bool IsOpened() const { return isOpened; }
    Mode CurrentMode() const { return currentMode; }
    int Price() const { return price; }

    // Authored, in the template's order.
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::ui::Button> commonButton;
    engine::Ref<engine::scene::SceneObject> priceOpened;
    engine::Ref<engine::scene::SceneObject> priceButtonRoot;
    engine::Ref<engine::scene::SceneObject> priceOutline;
    engine::Ref<engine::ui::Button> priceButton;
    engine::Ref<engine::scene::SceneObject> adsOpened;
    engine::Ref<engine::scene::SceneObject> adsButtonRoot;
    engine::Ref<engine::scene::SceneObject> adsOutline;
    engine::Ref<RewardedVideoAdvertisingButton> rewardVideoButton;
    std::vector<engine::Ref<engine::ui::RichLabel>> textPriceLabels;
    engine::Ref<engine::ui::RichLabel> textTicketsReward;
    engine::Ref<engine::scene::SceneObject> notEnoughTicketsRoot;
    engine::Ref<engine::scene::SceneObject> ticketsRoot;
    engine::Ref<engine::scene::SceneObject> inventoryItemRoot;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Mode currentMode = Mode::Price;
    int price = 0;
    OpenCallback onOpen;
    std::function<int()> getMoney;
    SpendCallback spendMoney;
    std::string placement;
    bool canUseAdsAgainstInactive = false;
    ThreeItemShopRewardInfo rewardInfo;
    bool isOpened = false;

private:
    int Money() const { return getMoney ? getMoney() : 0; }
    void SetPriceLabels(const std::string& text);
    void PriceClick() { PriceButton_OnClick(); }
    void CommonClick() { CommonButton_OnClick(); }
    void VideoAnswer(AdActionResultType result) { RewardVideoButton_OnRewardedVideoButtonShow(result); }
};

ENGINE_DECLARE_TYPE(ThreeItemShopRewardSlot);

}  // namespace Modules::UiKit
