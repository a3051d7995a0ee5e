#pragma once
// The builder world's answer when asked for an item id: the item, the location that holds it and its
// item group.
#include <string>

#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class LocationController;
class ItemGroup;

class ItemQueryData {
public:
    std::string itemId;
    engine::Ref<LocationController> parentLocationController;
    engine::Ref<ItemGroup> itemGroup;
};

}  // namespace Modules::UiKit::Builder
