/*
 * Sizes one shop page, centres its cells and animates them in. UpdateLayout writes the rectangle's
 * size and the centring padding, which Size and ContentSize then read back, so it has to run
 * before them. ResetItems and PlayShowAnimation share one tween id, the grid's scene object, and
 * both clear what runs under it before touching the cells' scale.
 */
#include "screens/Gui/Shop/ShopItemsGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ShopItemsGrid) {
    r.Name("Vexo.Gui.ShopItemsGrid").Base<engine::scene::Component>();
    r.Field("gridLayout", &ShopItemsGrid::gridLayout)
        .Field("columnsNum", &ShopItemsGrid::columnsNum)
        .Field("rowsNum", &ShopItemsGrid::rowsNum)
        .Field("availableItems", &ShopItemsGrid::availableItems)
        .Field("scaleCurve", &ShopItemsGrid::scaleCurve)
        .Field("scaleDuration", &ShopItemsGrid::scaleDuration)
        .Field("delayBetweenItems", &ShopItemsGrid::delayBetweenItems);
}

int ShopItemsGrid::ItemsPerPage() {
    // -1 means not computed yet. Later changes to the columns, rows or cells are not picked up.
    // For example, 3 x 3 with 8 cells gives 8.
    if (itemsPerPage < 0)
        itemsPerPage = std::max(0, std::min(columnsNum * rowsNum, static_cast<int>(availableItems.size())));
    return itemsPerPage;
}

engine::Vector2 ShopItemsGrid::Size() const {
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&GetTransform());
    // A transform that is not a RectTransform gives a zero size.
    if (!rect) return {};
    const engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

engine::Vector2 ShopItemsGrid::ContentSize() const {
    engine::Vector2 size = Size();
    if (const auto* layout = gridLayout.Get()) {
        size.x -= static_cast<float>(layout->Padding().Horizontal());
        size.y -= static_cast<float>(layout->Padding().Vertical());
    }
    return size;
}

void ShopItemsGrid::UpdateLayout(const engine::Rect& rect) {
    if (auto* own = dynamic_cast<engine::ui::RectTransform*>(&GetTransform())) {
        own->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, rect.width);
        own->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rect.height);
    }
    auto* layout = gridLayout.Get();
    if (!layout) return;
    const engine::Vector2 cell = layout->CellSize();
    const engine::Vector2 spacing = layout->Spacing();
    const float columns = static_cast<float>(columnsNum);
    const float rows = static_cast<float>(rowsNum);
    // Half of the space left over by the cells and the gaps between them. With width 1000, three
    // cells of 300 and spacing 20, 1000 - 940 leaves 60, so 30 goes on each side. The fraction is
    // dropped, and cells wider than the rectangle give a negative padding.
    const int horizontal =
        static_cast<int>(std::trunc((rect.width - (cell.x * columns + spacing.x * (columns - 1))) * 0.5f));
    const int vertical = static_cast<int>(std::trunc((rect.height - (cell.y * rows + spacing.y * (rows - 1))) * 0.5f));
    engine::ui::RectOffset padding;
    padding.left = padding.right = horizontal;
    padding.top = padding.bottom = vertical;
    layout->SetPadding(padding);
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(columnsNum);
}

void ShopItemsGrid::ResetItems() {
    engine::tween::Kill(&GetSceneObject(), true);
    for (auto& ref : availableItems)
        if (auto* cell = ref.Get()) {
            cell->UpdateInfo(nullptr);
            cell->GetTransform().SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
        }
}

void ShopItemsGrid::PlayShowAnimation(std::function<void()> onComplete) {
    engine::tween::Kill(&GetSceneObject(), true);
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetId(&GetSceneObject());
    for (auto& ref : availableItems) {
        auto* cell = ref.Get();
        // Skipped cells are not scaled to zero either, since no tween would bring them back.
        if (!cell || !cell->GetSceneObject().ActiveInHierarchy()) continue;
        auto& transform = cell->GetTransform();
        transform.SetLocalScale(engine::Vector3(0.f, 0.f, 0.f));
        auto grow = engine::tween::Scale(transform, 1.f, scaleDuration);
        if (scaleCurve.Length() > 0) grow.SetEase(scaleCurve);
        // Every cell starts after the same delay, so the page grows as one.
        sequence.Insert(delayBetweenItems, grow);
    }
    sequence.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    // Sent when the animation starts, not when it ends; without the event service it is skipped.
    if (auto events = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>())
        events->GalleryEvents().BeginGridItemsShow();
}

}  // namespace Vexo::Gui
