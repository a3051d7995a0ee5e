#pragma once
// The plain data of one gallery cell, built and sorted by the gallery screen. Placeholder cells, which
// only fill up a grid, have isTemporal set and nothing else.
#include <memory>
#include <string>

#include "meta/Rewards/Reward.h"

namespace Modules::UiKit {

class GalleryItemData {
public:
    std::string id;
    std::shared_ptr<Rewards::Reward> reward;
    // Position of the item in its reward list; the secondary sort key.
    int order = 0;
    bool isPremium = false;
    bool isOpened = false;
    bool isSelected = false;
    bool isTemporal = false;
    bool isSelectable = true;
};

}  // namespace Modules::UiKit
