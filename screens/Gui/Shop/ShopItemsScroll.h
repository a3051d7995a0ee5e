#pragma once
// The shop's paged scroll: the items of one tab laid out as pages of grids in a horizontal scroll
// view that snaps to pages, tracks the page under the position, bounds the overscroll, turns one
// page on a quick flick and can bring an item into view and highlight it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/text/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "screens/Gui/Shop/PagesHandler.h"
#include "screens/Gui/Shop/ScrollRectHandler.h"
#include "screens/Gui/Shop/ShopItemsGrid.h"
#include "services/Shop/ShopItem.h"

namespace Vexo::Gui {

class ShopItemsScroll : public engine::content::SerializedComponent<ShopItemsScroll> {
public:
    using ItemList = std::vector<std::shared_ptr<Vexo::Services::ShopItem>>;
    using Callback = std::function<void()>;

    ShopItemsScroll() = default;
    ShopItemsScroll(const ShopItemsScroll&) = delete;  // cloned from its registered fields

    void Init(const ItemList& items);
    // Brings the item's page into view and highlights its cell; the cell, or null (onComplete runs at
    // once) when no page shows the item.
    ShopItemView* ShowItem(const Vexo::Services::ShopItem& item, bool isTabChanged, Callback onComplete);
    // To the current page, at the snapping speed; nothing with fewer than two pages.
    void SnapScroll();
    void SnapScroll(float targetPosition, float duration, Callback onComplete);
    void StopSnapping();
    void PlayShowAnimation(Callback onComplete);
    void UpdateLayout();

    // Canvas units the position moved in the last frame.
    float ScrollDelta() const;
    // Canvas units since the current swipe began.
    float SwipeOffset() const;
    // Seconds since the current swipe began.
    float SwipeTime() const;
    int PagesCount() const { return static_cast<int>(activeGrids.size()); }
    const std::vector<engine::Ref<ShopItemsGrid>>& ActiveGrids() const { return activeGrids; }
    bool IsSnapping() const { return isSnapping; }

    std::shared_ptr<engine::scene::SceneObject> shopGridBlueprint;
    engine::Ref<PagesHandler> pagesHandler;
    engine::Ref<engine::ui::HorizontalLayoutGroup> gridsLayout;
    engine::Ref<engine::ui::RectTransform> gridRect;
    engine::Ref<engine::ui::RectTransform> tabRect;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<ScrollRectHandler> scrollRectHandler;
    engine::Ref<engine::scene::SceneObject> touchBlocker;
    int nextItemOffset = 10;
    int scrollMaxBorderOffset = 200;
    float maxSwipeTimeForPageChange = 0.1f;
    int minSwipeDistanceToPageChange = 40;
    engine::anim::AnimationCurve snappingCurve;
    float snappingCellTime = 1.f;
    float maxSpeedForSnapping = 50.f;
    float showItemScrollDuration = 1.f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    float Position() const;
    void SetPosition(float x);
    float LayoutWidth() const;
    int CurrentPage() const;
    // The step between two pages' positions; 1 with fewer than two pages.
    float PageStep() const;
    void OnScrollValueChanged(engine::Vector2 value);
    void OnDragStateChanged(bool isDragging);
    void HighlightAndFinish(engine::Ref<ShopItemView> cell, Callback onComplete);

    std::vector<engine::Ref<ShopItemsGrid>> activeGrids;
    std::vector<engine::Ref<ShopItemsGrid>> gridsPool;
    float lastScrollPosition = 0.f;
    float lastFrameDelta = 0.f;
    float swipeStartPosition = 0.f;
    engine::DateTime swipeStartTime = engine::DateTime::MinValue();
    int pageOnSwipeBegin = -1;
    bool isSnapping = false;
    bool isBoundingOverscroll = false;
};

ENGINE_DECLARE_TYPE(ShopItemsScroll);

}  // namespace Vexo::Gui
