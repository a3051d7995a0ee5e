/*
 * Keeps the scroll position in one number, the layout's left padding: page i is at rest when the
 * padding is -i times the viewport width. While a finger is down OnDrag writes that padding, and
 * otherwise OnUpdate moves it towards the current page; isDragging decides which of the two has
 * control. SelectIndex changes just the index and the dots, and the row follows in later frames.
 * Initialize has to run first, since without a page count index changes are ignored.
 */
#include "ui/UiKit/Scroll/HorizontalScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(HorizontalScroll) {
    r.Name("Modules.UiKit.HorizontalScroll").Base<engine::scene::Component>();
    r.Field("dragThreshold", &HorizontalScroll::dragThreshold)
        .Field("scrollSpeed", &HorizontalScroll::scrollSpeed)
        .Field("viewport", &HorizontalScroll::viewport)
        .Field("contentBlueprint", &HorizontalScroll::contentBlueprint)
        .Field("paginationDots", &HorizontalScroll::paginationDots);
}

namespace {
engine::ui::RectTransform* RectOf(engine::scene::Component* component) {
    return component ? dynamic_cast<engine::ui::RectTransform*>(&component->GetTransform()) : nullptr;
}
}  // namespace

// The canvas is looked up on first use and kept; while none is found, each call searches again.
engine::ui::Canvas* HorizontalScroll::ParentCanvas() {
    if (!canvas) canvas = GetComponentInParent<engine::ui::Canvas>(true);
    return canvas.Get();
}

float HorizontalScroll::ViewportWidth() const {
    auto* rect = RectOf(viewport.Get());
    return rect ? rect->GetRect().width : 0.f;
}

// Padding is a whole number, so the fraction is cut towards zero: -12.7 becomes -12. The layout is
// marked for rebuild so that the pages move to the new offset.
void HorizontalScroll::SetLeftPadding(float value) {
    auto* layout = viewport.Get();
    if (!layout) return;
    engine::ui::RectOffset padding = layout->Padding();
    padding.left = static_cast<int>(std::trunc(value));
    layout->SetPadding(padding);
    if (auto* rect = RectOf(layout)) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// The count check must come before the clamp, because std::clamp with an upper bound of -1 and a
// lower bound of 0 is undefined. With 3 pages, index 3 becomes 2 and -1 becomes 0.
void HorizontalScroll::SelectIndex(int index) {
    if (currentCount < 1) return;
    currentIndex = std::clamp(index, 0, currentCount - 1);
    if (auto* dots = paginationDots.Get()) dots->ChangeActiveIndex(currentIndex);
}

void HorizontalScroll::Initialize(int count) {
    if (count < 1) {
        // No page means no valid index and no dot for the marker: keep everything as it is.
        engine::Log::Error("HorizontalScroll: Initialize needs at least one page, got " + std::to_string(count) + ".");
        return;
    }
    SetLeftPadding(0.f);
    currentIndex = 0;
    if (auto* dots = paginationDots.Get()) dots->ChangeActiveIndex(0);
    currentCount = count;
    auto* layout = viewport.Get();
    const auto* viewportRect = RectOf(layout);
    // Pages are reused and created only when the pool is too short. With 5 pooled pages and a
    // count of 3, the first three are shown and the loop below hides the other two.
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(pool.size()) < i + 1) {
            if (!contentBlueprint || !layout) break;
            pool.emplace_back(&engine::scene::Instantiate(contentBlueprint.get(), &layout->GetTransform()));
        }
        auto* page = pool[static_cast<size_t>(i)].Get();
        if (!page) continue;
        page->SetActive(true);
        if (auto* pageRect = dynamic_cast<engine::ui::RectTransform*>(&page->GetTransform());
            pageRect && viewportRect) {
            // Pages take the viewport's size because the resting offsets assume that each page is
            // exactly one viewport wide.
            const engine::Rect r = viewportRect->GetRect();
            pageRect->SetSizeDelta(engine::Vector2(r.width, r.height));
        }
    }
    for (size_t i = static_cast<size_t>(count); i < pool.size(); ++i)
        if (auto* page = pool[i].Get()) page->SetActive(false);
    if (layout) layout->CalculateLayoutInputHorizontal();
    if (auto* dots = paginationDots.Get()) dots->Initialize(count, 0);
}

void HorizontalScroll::SetActiveIndex(int index) {
    SelectIndex(index);
}

void HorizontalScroll::OnUpdate() {
    if (isDragging) return;
    auto* layout = viewport.Get();
    if (!layout) return;
    // The target is cut to a whole number just as SetLeftPadding cuts the padding; otherwise a
    // width of 375.5 at page 1 would give -375.5, which an integer padding could never equal, and
    // the row would never count as arrived.
    const int target = static_cast<int>(std::trunc(ViewportWidth() * static_cast<float>(-currentIndex)));
    const int padding = layout->Padding().left;
    if (padding == target) return;
    // scrollSpeed is in padding units per second: at 2000 and a frame of 0.016 s the row moves up
    // to 32 units.
    SetLeftPadding(engine::Mathf::MoveTowards(static_cast<float>(padding), static_cast<float>(target),
                                              scrollSpeed * engine::Time::DeltaTime()));
}

// Turns the finger's travel since the drag began from screen pixels into canvas units. On a canvas
// 1080 wide and a screen of 540 pixels the scale is 2, so 30 pixels count as 60 units. Without a
// canvas rect or a screen width the pixels are used as they are.
float HorizontalScroll::DragDelta(const engine::ui::PointerEventData& eventData) {
    float scale = 1.f;
    const int screenWidth = engine::render::Screen::Width();
    if (auto* rect = RectOf(ParentCanvas()); rect && screenWidth > 0)
        scale = rect->GetRect().width / static_cast<float>(screenWidth);
    return (eventData.position.x - dragStartX) * scale;
}

void HorizontalScroll::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    isDragging = true;
    dragStartX = eventData.position.x;
}

void HorizontalScroll::OnDrag(engine::ui::PointerEventData& eventData) {
    // The offset is worked out from the page's resting place each time, not added up: page 1,
    // width 400 and a drag of 50 give -350. It is not clamped, so the first page can be pulled
    // inwards and glides back on release.
    SetLeftPadding(DragDelta(eventData) - ViewportWidth() * static_cast<float>(currentIndex));
}

void HorizontalScroll::OnEndDrag(engine::ui::PointerEventData& eventData) {
    isDragging = false;
    const float dx = DragDelta(eventData);
    int index = currentIndex;
    // The threshold is in canvas units and must be exceeded: at 100, a drag of -120 goes to the
    // next page and -100 stays. However long the drag, it turns one page at most, and SelectIndex
    // stops it at either end.
    if (dx < -dragThreshold)
        ++index;
    else if (dx > dragThreshold)
        --index;
    SelectIndex(index);
}

}  // namespace Modules::UiKit
