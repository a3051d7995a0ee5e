#pragma once
// One page of the shop: a fixed grid of cells (3 x 3 by default), padded to centre the cells in the
// rectangle it is given, and its show animation (every cell grows together).
#include <functional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Rect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "screens/Gui/Shop/ShopItemView.h"

namespace Vexo::Gui {

class ShopItemsGrid : public engine::content::SerializedComponent<ShopItemsGrid> {
public:
    ShopItemsGrid() = default;
    ShopItemsGrid(const ShopItemsGrid&) = delete;  // cloned from its registered fields

    // min(columns x rows, cells), computed on first use and kept.
    int ItemsPerPage();
    engine::Vector2 Size() const;
    // The size without the layout's padding.
    engine::Vector2 ContentSize() const;
    const std::vector<engine::Ref<ShopItemView>>& AvailableItems() const { return availableItems; }
    void UpdateLayout(const engine::Rect& rect);
    // Every cell loses its item, shows the unknown face and returns to scale 1.
    void ResetItems();
    void PlayShowAnimation(std::function<void()> onComplete);

    engine::Ref<engine::ui::GridLayoutGroup> gridLayout;
    int columnsNum = 3;
    int rowsNum = 3;
    std::vector<engine::Ref<ShopItemView>> availableItems;
    engine::anim::AnimationCurve scaleCurve;
    float scaleDuration = 0.3f;
    float delayBetweenItems = 0.1f;

protected:
    void OnDestroy() override { engine::tween::Kill(&GetSceneObject()); }

private:
    int itemsPerPage = -1;
};

ENGINE_DECLARE_TYPE(ShopItemsGrid);

}  // namespace Vexo::Gui
