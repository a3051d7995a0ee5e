#pragma once
// The skin items the player owns, kept in memory once loaded and stored whole on every save.
#include <memory>
#include <vector>

#include "services/Inventory/InventoryItem.h"

namespace Vexo::Services {

using InventoryItemList = std::vector<std::shared_ptr<InventoryItem>>;

class IInventoryService {
public:
    virtual ~IInventoryService() = default;

    // Replaces the memory list with the stored one.
    virtual void Load() = 0;
    // Writes the memory list to the store.
    virtual void Save() = 0;
    // On the owned item equal to `item`; stored by the next Save.
    virtual void SetTaken(const InventoryItem& item, bool isTaken) = 0;
    // The owned items; later changes of the inventory show through.
    virtual const InventoryItemList& GetAllItems() = 0;
    // A new list of the owned items of one type, in list order.
    virtual InventoryItemList GetItems(InventoryItemType itemType) = 0;
    // False when an equal item is owned; else appends it (the same object) and saves when asked.
    virtual bool TryAddItem(std::shared_ptr<InventoryItem> item, bool save) = 0;
    virtual bool HasItem(const InventoryItem& item) = 0;
    // The removed (stored) item, or null when none equal is owned.
    virtual std::shared_ptr<InventoryItem> TryRemoveItem(const InventoryItem& item, bool save) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IInventoryService) {
    r.Name("Vexo.Services.IInventoryService").AsInterface();
}

}  // namespace Vexo::Services
