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

// The reverse lookup the shop needs to wear a skin it unlocked: the id of the content item of that
// kind whose skin constant has this name, or empty. The game's content database implements it.
class ISkinContentCatalogue {
public:
    virtual ~ISkinContentCatalogue() = default;
    virtual std::string FindSkinContentId(InventoryItemType itemType, const std::string& skinName) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ISkinContentItem) {
    r.Name("Vexo.Services.ISkinContentItem").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(ISkinContentCatalogue) {
    r.Name("Vexo.Services.ISkinContentCatalogue").AsInterface();
}

}  // namespace Vexo::Services
