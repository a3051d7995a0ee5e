#pragma once
// What the skin selection reads of a content item: which skin kind it is, the name of its skin
// constant and whether it is free from the start. The game's content items implement it.
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItemType.h"

namespace Vexo::Services {

class ISkinContentItem {
public:
    virtual ~ISkinContentItem() = default;
    virtual InventoryItemType GetItemType() const = 0;
    virtual const std::string& SkinTypeName() const = 0;
    virtual bool IsDefault() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ISkinContentItem) {
    r.Name("Vexo.Services.ISkinContentItem").AsInterface();
}

}  // namespace Vexo::Services
