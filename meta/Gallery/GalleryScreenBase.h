#pragma once
// The player's collection: one tab per reward list the pool shows in the gallery, a grid of cells per
// tab (vertical, or paged horizontally), opened items first. The first closed item of a tab can be
// bought for the tab's price, a rewarded video gives coins, and items shown for the first time carry a
// "new" mark; the ids shown so far are stored under "gallery_received_items". The screen pays only
// through its settings. Every step is overridable so the game's screen can wrap a few.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/Abstraction/AdEnums.h"
#include "meta/Gallery/GalleryItem.h"
#include "meta/Gallery/GallerySettings.h"
#include "meta/Gallery/GalleryTabData.h"
#include "meta/Rewards/IRewardsPool.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace Modules::UiKit {

class HorizontalScroll;
class MoneyWidget;
class RewardedVideoAdvertisingButton;

class GalleryScreenBase : public engine::content::SerializedComponent<GalleryScreenBase, UiScreen> {
public:
    using AdActionResultType = General::Abstraction::AdActionResultType;

    static constexpr const char* ReceivedItemsKey = "gallery_received_items";
    static constexpr const char* UnlockReason = "unlock_random_in_galery";
    static constexpr const char* RewardPlacement = "GalleryReward";

    GalleryScreenBase() = default;
    GalleryScreenBase(const GalleryScreenBase&) = delete;  // cloned from its registered fields

    // Throws InvalidCastException for settings that are not IGallerySettings.
    void Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                    std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) override;
    void OnShow() override;
    void OnHide() override;

    virtual void SetActiveTab(int index);
    virtual void Fill();
    virtual GalleryItem* GetOrCreateItem(int index, engine::scene::Transform& parent, GalleryItemData& data);
    virtual bool HasClosedItem(int tabIndex);
    virtual void CheckButtons();
    virtual void OnItemSelected(int index);
    virtual void OnRandomRewardButtonClick();
    virtual void CreatePopupUnlock(std::shared_ptr<FlowKit::IScreenSettings> popupSettings);
    virtual void OnRewardShown(int itemIndex);
    virtual void OnRewardedVideoButtonShow(AdActionResultType type);
    // Called when the player changes tab.
    virtual void SendTabChange(const std::string&) {}
    virtual void OnTabChanged(int index, bool forceRefresh, bool send);
    virtual void GalleryOpenAd_OnShow(AdActionResultType) {}
    virtual void GalleryHideAd_OnShow(AdActionResultType) {}
    virtual void OnCloseButtonClick();
    virtual int CompareItemData(const GalleryItemData& x, const GalleryItemData& y);

    // The pool bound in the service registry, or null.
    std::shared_ptr<Rewards::IRewardsPool> RewardsPool() const;
    void PrepareData();
    void LoadReceivedItems();
    void SaveReceivedItems();
    // False once shown; otherwise stores the id when `save`, and answers whether it is not an
    // initially opened id.
    bool IsNewItem(const std::string& id, bool save);

    // Run state, read by the game's screen and the tests.
    int CurrentTabIndex() const { return currentTabIndex; }
    const std::vector<GalleryTabData>& GalleryData() const { return galleryData; }
    const std::vector<std::string>& ReceivedItems() const { return receivedItems; }
    const std::map<int, std::vector<engine::Ref<GalleryItem>>>& ItemsPool() const { return itemsPool; }
    // The laid-out cell of the current tab at `index`, or null.
    GalleryItem* CurrentCell(int index) const;
    bool IsPurchasePending() const { return purchasePending; }
    int GridColumnsCount() const { return gridColumnsCount; }
    GalleryScrollDirection GridScrollDirection() const { return gridScrollDirection; }

    // Authored, in the template's order.
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<MoneyWidget> moneyWidget;
    engine::Ref<engine::ui::RichLabel> titleText;
    std::string title;
    float delayBetweenItems = 0.2f;
    float itemScaleAnimationTime = 0.3f;
    std::shared_ptr<engine::render::Sprite> temporalItemSprite;
    std::vector<engine::Ref<engine::ui::Toggle>> tabsToggles;
    std::vector<engine::Ref<engine::ui::Image>> tabsInactiveIcons;
    std::vector<engine::Ref<engine::ui::Image>> tabsActiveIcons;
    std::vector<engine::Ref<engine::scene::SceneObject>> tabsNewIndicators;
    std::vector<std::shared_ptr<engine::scene::SceneObject>> galleryItems;
    engine::Ref<engine::scene::SceneObject> buttonsContainer;
    engine::Ref<engine::ui::Button> randomRewardButton;
    engine::Ref<engine::ui::RichLabel> randomRewardPrice;
    engine::Ref<engine::scene::SceneObject> randomRewardButtonInactiveIndicator;
    int gridColumnsCount = 3;
    GalleryScrollDirection gridScrollDirection = GalleryScrollDirection::Vertical;
    engine::Ref<engine::ui::ScrollRect> verticalScroll;
    engine::Ref<HorizontalScroll> horizontalScroll;
    engine::Ref<engine::ui::GridLayoutGroup> gridLayoutGroup;
    engine::Rect cellSize3Columns;
    engine::Rect cellSize4Columns;
    // The template's rewarded-video button: its results reach OnRewardedVideoButtonShow.
    engine::Ref<RewardedVideoAdvertisingButton> rewardedVideoButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    GalleryTabData* CurrentTab();
    // Cells per page in the current direction.
    int PageSize() const;
    void ApplyCellSize(engine::ui::GridLayoutGroup& grid) const;
    // The screen's own coin counter, else the UI root's.
    MoneyWidget* MoneyWidgetInUse() const;
    void ShowMoney(bool bounce);

    int currentTabIndex = -1;
    std::map<int, std::vector<engine::Ref<GalleryItem>>> itemsPool;
    std::shared_ptr<IGallerySettings> settings;
    std::vector<std::string> receivedItems;
    std::vector<GalleryTabData> galleryData;
    // A bought item waits for its popup to close: the purchase stays locked until then.
    bool purchasePending = false;

private:
    void CloseClicked() { OnCloseButtonClick(); }
    void VideoAnswer(AdActionResultType type) { OnRewardedVideoButtonShow(type); }
    // How many tabs the template can show; logs when the pool has more.
    int ShownTabCount(int tabs) const;
};

ENGINE_DECLARE_TYPE(GalleryScreenBase);

}  // namespace Modules::UiKit
