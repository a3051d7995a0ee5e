#pragma once
// One gallery tab: a reward list of the pool with its sort key, icon, price and placeholder rule, and
// the cells built for it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "meta/Gallery/GalleryItemData.h"

namespace Modules::UiKit {

// How a tab is filled up with placeholder cells.
enum class GalleryFillMode { None = 0, AddCount = 1, MatchCount = 2, Fit = 3 };
// Default keeps the screen's own direction; Horizontal is paged.
enum class GalleryScrollDirection { Default = 0, Horizontal = 1, Vertical = 2 };

class GalleryTabData {
public:
    // The reward-list id; also the key of the tab's selected item in the pool.
    std::string id;
    int order = 0;
    std::shared_ptr<engine::render::Sprite> icon;
    std::vector<GalleryItemData> itemsData;
    int unlockPrice = 0;
    GalleryFillMode fillMode = GalleryFillMode::None;
    int fillCount = 0;
    bool isButtonsVisible = true;
    bool isItemsSelectable = true;
};

ENGINE_DECLARE_TYPE(GalleryFillMode);
ENGINE_DECLARE_TYPE(GalleryScrollDirection);

}  // namespace Modules::UiKit
