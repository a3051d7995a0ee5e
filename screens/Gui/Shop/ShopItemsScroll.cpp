/*
 * Builds the shop's pages from an item list and scrolls between them. Init fills pooled or new
 * grids, lays them out and shows the first page. After that, scroll changes set the current page,
 * OnUpdate snaps to it once the movement is slow and no drag runs, and a quick swipe picks the
 * neighbour page itself. ShowItem finds an item's cell, moves to its page and highlights it behind
 * the touch blocker. Positions are normalised, with 0 to 1 spanning the pages, and become
 * distances when multiplied by the layout's width.
 */
#include "screens/Gui/Shop/ShopItemsScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ShopItemsScroll) {
    using S = ShopItemsScroll;
    r.Name("Vexo.Gui.ShopItemsScroll").Base<engine::scene::Component>();
    r.Field("shopGridBlueprint", &S::shopGridBlueprint)
        .Field("pagesHandler", &S::pagesHandler)
        .Field("gridsLayout", &S::gridsLayout)
        .Field("gridRect", &S::gridRect)
        .Field("tabRect", &S::tabRect)
        .Field("scrollRect", &S::scrollRect)
        .Field("scrollRectHandler", &S::scrollRectHandler)
        .Field("touchBlocker", &S::touchBlocker)
        .Field("nextItemOffset", &S::nextItemOffset)
        .Field("scrollMaxBorderOffset", &S::scrollMaxBorderOffset)
        .Field("maxSwipeTimeForPageChange", &S::maxSwipeTimeForPageChange)
        .Field("minSwipeDistanceToPageChange", &S::minSwipeDistanceToPageChange)
        .Field("snappingCurve", &S::snappingCurve)
        .Field("snappingCellTime", &S::snappingCellTime)
        .Field("maxSpeedForSnapping", &S::maxSpeedForSnapping)
        .Field("showItemScrollDuration", &S::showItemScrollDuration);
}

namespace {
engine::ui::RectTransform* RectOf(engine::scene::Component* component) {
    return component ? dynamic_cast<engine::ui::RectTransform*>(&component->GetTransform()) : nullptr;
}
}  // namespace

void ShopItemsScroll::OnEnable() {
    if (auto* scroll = scrollRect.Get())
        scroll->onValueChanged.AddListener(
            GetOwner(), engine::Delegate<void(engine::Vector2)>(this, &ShopItemsScroll::OnScrollValueChanged));
    if (auto* handler = scrollRectHandler.Get())
        handler->OnDragStateChanged.Add(GetOwner(),
                                        engine::Delegate<void(bool)>(this, &ShopItemsScroll::OnDragStateChanged));
}

void ShopItemsScroll::OnDisable() {
    if (auto* scroll = scrollRect.Get())
        scroll->onValueChanged.RemoveListener(
            engine::Delegate<void(engine::Vector2)>(this, &ShopItemsScroll::OnScrollValueChanged));
    if (auto* handler = scrollRectHandler.Get())
        handler->OnDragStateChanged.Remove(engine::Delegate<void(bool)>(this, &ShopItemsScroll::OnDragStateChanged));
}

void ShopItemsScroll::OnDestroy() {
    StopSnapping();
    // The pool is included because Init takes pooled grids off their parent, so they are not below
    // this object any more.
    for (auto* list : {&activeGrids, &gridsPool})
        for (auto& ref : *list)
            if (auto* grid = ref.Get()) engine::scene::Destroy(&grid->GetSceneObject());
    activeGrids.clear();
    gridsPool.clear();
}

float ShopItemsScroll::Position() const {
    const auto* scroll = scrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.f;
}

void ShopItemsScroll::SetPosition(float x) {
    if (auto* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(x);
}

float ShopItemsScroll::LayoutWidth() const {
    const auto* rect = RectOf(gridsLayout.Get());
    return rect ? rect->GetRect().width : 0.f;
}

int ShopItemsScroll::CurrentPage() const {
    const auto* pages = pagesHandler.Get();
    // The pages handler starts at -1; this reads it as 0, so the result can serve as an index once
    // checked against PagesCount.
    return pages ? std::max(pages->CurrentPage(), 0) : 0;
}

// Distance between neighbouring pages in normalised position. Five pages give 1 / 4 = 0.25, so
// page 3 rests at 0.75.
float ShopItemsScroll::PageStep() const {
    const int n = PagesCount();
    // Below two pages the clamp's bounds would cross; one page sits at position 0 anyway.
    return n < 2 ? 1.f : 1.f / static_cast<float>(std::clamp(n - 1, 1, n));
}

void ShopItemsScroll::Init(const ItemList& items) {
    for (auto& ref : activeGrids)
        if (auto* grid = ref.Get()) {
            grid->GetTransform().SetParent(nullptr, false);
            grid->GetSceneObject().SetActive(false);
            gridsPool.push_back(ref);
        }
    activeGrids.clear();

    auto* layout = gridsLayout.Get();
    engine::scene::Transform* parent = layout ? &layout->GetTransform() : &GetTransform();
    int remaining = static_cast<int>(items.size());
    int start = 0;
    while (remaining > 0) {
        ShopItemsGrid* grid = nullptr;
        while (!grid && !gridsPool.empty()) {
            grid = gridsPool.back().Get();
            gridsPool.pop_back();
        }
        if (grid) {
            grid->GetSceneObject().SetActive(true);
            grid->GetTransform().SetParent(parent, false);
        } else if (shopGridBlueprint) {
            grid = engine::scene::Instantiate(shopGridBlueprint.get(), parent).GetComponent<ShopItemsGrid>();
        }
        // A page that holds no items would never lower remaining, and the loop would not end.
        if (!grid || grid->ItemsPerPage() <= 0) {
            engine::Log::Error("ShopItemsScroll '" + Name() + "': no usable page template; " +
                               std::to_string(remaining) + " items are not shown.");
            if (grid) engine::scene::Destroy(&grid->GetSceneObject());
            break;
        }
        // Clears what a reused grid showed before and puts the unknown face on the cells. With 20
        // items and 9 cells per page, the third page shows 2 items and leaves 7 cells unknown.
        grid->ResetItems();
        for (auto& cell : grid->AvailableItems())
            if (auto* view = cell.Get()) view->GetSceneObject().SetActive(true);
        activeGrids.emplace_back(grid);
        const auto& cells = grid->AvailableItems();
        const int shown = std::min(remaining, static_cast<int>(cells.size()));
        for (int i = 0; i < shown; ++i) {
            auto* view = cells[static_cast<size_t>(i)].Get();
            if (!view) continue;
            const auto& item = items[static_cast<size_t>(start + i)];
            // A locked item that is not premium is passed as null, so its cell shows the unknown
            // face and ShowItem cannot find it.
            view->UpdateInfo(item && (item->IsUnlocked || item->IsPremium) ? item : nullptr);
        }
        remaining -= grid->ItemsPerPage();
        start += grid->ItemsPerPage();
    }

    // The order matters: a snap still running would overwrite the new position, the layout needs
    // its width before the position is set, and the page must be 0 before PlayShowAnimation picks
    // the grid to animate.
    StopSnapping();
    UpdateLayout();
    SetPosition(0.f);
    lastScrollPosition = 0.f;
    if (auto* pages = pagesHandler.Get()) pages->Init(PagesCount(), 0);
    PlayShowAnimation(nullptr);
    if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(PagesCount() > 1);
}

void ShopItemsScroll::UpdateLayout() {
    const auto* tab = tabRect.Get();
    const float tabWidth = tab ? tab->GetRect().width : 0.f;
    const engine::Rect cellRect = gridRect ? gridRect->GetRect() : engine::Rect{};
    for (auto& ref : activeGrids)
        if (auto* grid = ref.Get()) grid->UpdateLayout(cellRect);
    auto* layout = gridsLayout.Get();
    // No items, no pages: nothing to space.
    if (!layout || activeGrids.empty() || !activeGrids.front()) return;
    auto* first = activeGrids.front().Get();
    const float width = first->Size().x;
    const float content = first->ContentSize().x;
    const float pages = static_cast<float>(activeGrids.size());
    // Page width plus spacing comes to half the tab, half the content and nextItemOffset, so with
    // one page centred the next page's cells begin nextItemOffset past the tab's edge. Tab 1000,
    // content 800, width 900 and offset 20 give 900 - 900 + 20 = 20.
    const float spacing = (tabWidth + content) / 2.f - width + static_cast<float>(nextItemOffset);
    layout->SetSpacing(spacing);
    if (auto* rect = RectOf(layout)) {
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal,
                                        width * pages + spacing * (pages - 1.f) +
                                            static_cast<float>(layout->Padding().left + layout->Padding().right));
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void ShopItemsScroll::OnScrollValueChanged(engine::Vector2 value) {
    const int n = PagesCount();
    // SetPosition below can come back here through the scroll's change event; the flag stops that
    // nested call.
    if (n == 0 || isBoundingOverscroll) return;
    const float x = value.x;
    // Splits the range into n equal parts. With 4 pages, 0.6 gives 2.4 and so page 2; 1.0 would
    // give 4 and is limited to 3, and an overscroll below 0 gives 0.
    const int page = std::max(std::min(static_cast<int>(std::trunc(x * static_cast<float>(n))), n - 1), 0);
    if (auto* pages = pagesHandler.Get()) pages->CurrentPage(page);
    const float width = LayoutWidth();
    if (width <= 0.f) return;
    const float border = static_cast<float>(scrollMaxBorderOffset);
    isBoundingOverscroll = true;
    // Limits the overscroll to scrollMaxBorderOffset on either side. With width 1000 and border
    // 100, 1.2 lies 200 past the end and is set back to 1.1; -0.2 becomes -0.1.
    if (x * width - width >= border)
        SetPosition(border / width + 1.f);
    else if (x * width <= -border)
        SetPosition(-border / width);
    isBoundingOverscroll = false;
}

void ShopItemsScroll::OnUpdate() {
    const float x = Position();
    const float dt = engine::Time::DeltaTime();
    lastFrameDelta = x - lastScrollPosition;
    // Speed in layout units per second: width 2000, a change of 0.01 and a frame of 0.02 give
    // 1000. A frame of zero length counts as standing still.
    const float speed = dt > 0.f ? LayoutWidth() * std::abs(lastFrameDelta) / dt : 0.f;
    const auto* handler = scrollRectHandler.Get();
    const bool dragging = handler && handler->IsDragging();
    if (!isSnapping && !dragging && speed <= maxSpeedForSnapping) {
        // At rest on the page already: a snap would only restart itself every frame.
        const float target = PageStep() * static_cast<float>(CurrentPage());
        if (std::abs(x - target) > 1e-4f) SnapScroll();
    }
    lastScrollPosition = x;
}

void ShopItemsScroll::SnapScroll() {
    const int n = PagesCount();
    if (n <= 1) return;
    const float d = PageStep();
    const float target = d * static_cast<float>(CurrentPage());
    // The time grows with the distance: a full page away takes snappingCellTime, half a page takes
    // half of it.
    SnapScroll(target, snappingCellTime * std::abs(Position() - target) / d, nullptr);
}

void ShopItemsScroll::SnapScroll(float targetPosition, float duration, Callback onComplete) {
    StopSnapping();
    auto* scroll = scrollRect.Get();
    if (!scroll) {
        // Without a scroll rect the callback still runs, since ShowItem relies on it to take the
        // touch blocker off again.
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<ShopItemsScroll> self(this);
    engine::Ref<engine::ui::ScrollRect> scrollRef(scroll);
    auto tween = engine::tween::To(
        GetOwner(), [scrollRef] { return scrollRef ? scrollRef->HorizontalNormalizedPosition() : 0.f; },
        [scrollRef](float v) {
            if (auto* s = scrollRef.Get()) s->SetHorizontalNormalizedPosition(v);
        },
        targetPosition, duration);
    if (snappingCurve.Length() > 0) tween.SetEase(snappingCurve);
    // The scroll rect is the key StopSnapping kills by. The flag is cleared before the callback,
    // so the callback can start another snap without its flag being wiped afterwards.
    tween.SetTarget(scroll).OnComplete([self, onComplete = std::move(onComplete)] {
        if (auto* s = self.Get()) s->isSnapping = false;
        if (onComplete) onComplete();
    });
    isSnapping = true;
}

void ShopItemsScroll::StopSnapping() {
    if (auto* scroll = scrollRect.Get()) engine::tween::Kill(scroll);
    isSnapping = false;
}

void ShopItemsScroll::OnDragStateChanged(bool isDragging) {
    if (isDragging) {
        StopSnapping();
        swipeStartPosition = Position();
        swipeStartTime = engine::DateTime::Now();
        // Kept from the start of the drag because scroll changes move the current page while
        // dragging; counting from that page could turn one swipe into two pages.
        pageOnSwipeBegin = pagesHandler ? pagesHandler->CurrentPage() : 0;
        return;
    }
    const float offset = SwipeOffset();
    const float time = SwipeTime();
    // The drag must be both short in time and long in distance. With width 3000, moving from 0.25
    // to 0.3 is an offset of 150. A drag that fails the test keeps the page the scroll changes
    // set, and OnUpdate snaps to it.
    if (time <= maxSwipeTimeForPageChange && std::abs(offset) >= static_cast<float>(minSwipeDistanceToPageChange)) {
        const int from = pageOnSwipeBegin == -1 ? CurrentPage() : pageOnSwipeBegin;
        if (auto* pages = pagesHandler.Get()) pages->CurrentPage(from + (offset >= 0.f ? 1 : -1));
        SnapScroll();
    }
    pageOnSwipeBegin = -1;
}

float ShopItemsScroll::ScrollDelta() const {
    return LayoutWidth() * lastFrameDelta;
}
float ShopItemsScroll::SwipeOffset() const {
    return LayoutWidth() * (Position() - swipeStartPosition);
}
float ShopItemsScroll::SwipeTime() const {
    return static_cast<float>((engine::DateTime::Now() - swipeStartTime).TotalSeconds());
}

void ShopItemsScroll::PlayShowAnimation(Callback onComplete) {
    auto* scroll = scrollRect.Get();
    // Horizontal scrolling is off until the animation finishes; with no grid to animate, finish
    // runs at once so that it is turned on again.
    if (scroll) scroll->SetHorizontal(false);
    const int page = CurrentPage();
    ShopItemsGrid* grid = page < PagesCount() ? activeGrids[static_cast<size_t>(page)].Get() : nullptr;
    engine::Ref<engine::ui::ScrollRect> scrollRef(scroll);
    auto finish = [scrollRef, onComplete = std::move(onComplete)] {
        if (auto* s = scrollRef.Get()) s->SetHorizontal(true);
        if (onComplete) onComplete();
    };
    if (grid)
        grid->PlayShowAnimation(std::move(finish));
    else
        finish();
}

ShopItemView* ShopItemsScroll::ShowItem(const Vexo::Services::ShopItem& item, bool isTabChanged, Callback onComplete) {
    int page = -1;
    ShopItemView* hit = nullptr;
    for (size_t g = 0; g < activeGrids.size() && !hit; ++g) {
        auto* grid = activeGrids[g].Get();
        if (!grid) continue;
        for (auto& ref : grid->AvailableItems()) {
            auto* cell = ref.Get();
            if (!cell) continue;
            const auto& shown = cell->Item();
            // Only the cell that shows the wanted item counts; an unknown cell before it is no match.
            if (shown && shown->InventoryItem && item.InventoryItem &&
                shown->InventoryItem->Equals(*item.InventoryItem)) {
                hit = cell;
                page = static_cast<int>(g);
                break;
            }
        }
    }
    if (!hit) {
        if (onComplete) onComplete();
        return nullptr;
    }
    const float d = PageStep();
    const float target = PagesCount() < 2 ? 0.f : d * static_cast<float>(page);
    // Stays on through the scroll or show animation and the highlight; HighlightAndFinish turns it
    // off. The cell is returned without waiting for them.
    if (auto* blocker = touchBlocker.Get()) blocker->SetActive(true);
    engine::Ref<ShopItemsScroll> self(this);
    engine::Ref<ShopItemView> cell(hit);
    auto next = [self, cell, onComplete = std::move(onComplete)]() mutable {
        if (auto* s = self.Get()) s->HighlightAndFinish(cell, std::move(onComplete));
    };
    if (isTabChanged) {
        StopSnapping();
        SetPosition(target);
        // Keeps the next OnUpdate from reading the jump as fast movement.
        lastScrollPosition = target;
        if (auto* pages = pagesHandler.Get()) pages->CurrentPage(page);
        PlayShowAnimation(std::move(next));
    } else {
        if (auto* pages = pagesHandler.Get()) pages->CurrentPage(page);
        // Within a twentieth of a page step counts as already there, and the scroll gets no
        // duration: with five pages, 0.05 x 0.25 = 0.0125.
        const bool near = std::abs(Position() - target) <= d * 0.05f;
        SnapScroll(target, near ? 0.f : showItemScrollDuration, std::move(next));
    }
    return hit;
}

void ShopItemsScroll::HighlightAndFinish(engine::Ref<ShopItemView> cell, Callback onComplete) {
    engine::Ref<ShopItemsScroll> self(this);
    auto finish = [self, onComplete = std::move(onComplete)] {
        // The blocker comes off before the caller's callback runs. A cell that is gone by now
        // skips the highlight but still gets here.
        if (auto* s = self.Get())
            if (auto* blocker = s->touchBlocker.Get()) blocker->SetActive(false);
        if (onComplete) onComplete();
    };
    if (auto* view = cell.Get())
        view->PlayHighlightAnimation(std::move(finish));
    else
        finish();
}

}  // namespace Vexo::Gui
