#pragma once
// The three-item shop "ThreeItemShop": a seller and the player's character in a small 3D scene, and
// three offers. A content offer is drawn from the pool per slot and bought for coins (twice the price
// when premium); a slot without content offers coins for free. Every opened offer shows in the popup
// "Unlock"; when nothing is left that could still be opened, the offers fade out and a continue button
// fades in. The screen pays only through its settings; every step is overridable.
#include <memory>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "meta/ThreeItemShop/IThreeItemShopScreenSettings.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class IPopupUnlockSettings;
class MoneyWidget;
class ThreeItemShopRewardSlot;
class ThreeItemShopView;

class ThreeItemShopScreenBase : public engine::content::SerializedComponent<ThreeItemShopScreenBase, UiScreen> {
public:
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    static constexpr const char* RewardsPoolMetaPrefix = "three_item_shop_";
    static constexpr int SlotsCount = 3;
    static constexpr float GroupFadeDuration = 0.3f;
    static constexpr const char* PopupShowReason = "unlock_in_three_item_shop";

    // Throws InvalidCastException for settings of another kind; no settings stop after the base step.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    virtual void ReactOnUnlock();
    virtual void RewardSlot_OnOpen(const ThreeItemShopRewardInfo& info);
    virtual void CreatePopupUnlock(std::shared_ptr<IPopupUnlockSettings> popupSettings);
    virtual void ButtonClose_OnClick();
    virtual void OnNewItemUnlockPanelClose();

    // The three offers for the draws A (slot 1), B (slot 2) and C (slot 3); g(k) gives the coin offer
    // of position k. Whenever any content was drawn, the third offer is content.
    static std::vector<RewardPtr> LayOutOffers(const RewardPtr& a, const RewardPtr& b, const RewardPtr& c,
                                               const std::function<RewardPtr(int)>& g);

    ThreeItemShopView* ShopView() const { return shopView.Get(); }
    // The offers of this visit, with their final prices.
    const std::vector<ThreeItemShopRewardInfo>& Infos() const { return infos; }

    // Authored, in the template's order.
    std::shared_ptr<engine::scene::SceneObject> shopViewBlueprint;
    engine::Ref<engine::ui::Button> buttonClose;
    engine::Ref<UiKit::MoneyWidget> moneyWidget;
    std::vector<engine::Ref<ThreeItemShopRewardSlot>> slots;
    engine::Ref<engine::ui::CanvasGroup> slotsCanvasGroup;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::CanvasGroup> continueCanvasGroup;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The screen's own counter, else the UI root's.
    UiKit::MoneyWidget* MoneyWidgetInUse() const;
    int Money() const;

    engine::Ref<ThreeItemShopView> shopView;
    std::shared_ptr<IThreeItemShopScreenSettings> settings;
    std::vector<ThreeItemShopRewardInfo> infos;
    bool wasHidden = false;

private:
    void CloseClick() { ButtonClose_OnClick(); }
};

ENGINE_DECLARE_TYPE(ThreeItemShopScreenBase);

}  // namespace Modules::UiKit
