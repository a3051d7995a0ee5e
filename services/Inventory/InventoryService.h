#pragma once
// IInventoryService over "inventory_items": a compact JSON array of "type_skin_taken" strings,
// e.g. ["1_1_1","2_1_1"]. A stored entry that does not read (or names a skin number without a name)
// is dropped with an error, a repeated one with a warning, and the cleaned list is written back, so
// one bad entry cannot break every later run. Whatever is dropped as unreadable, or a text that is no
// JSON array, is first kept under "inventory_items_backup" (logged), so no owned item is lost for good.
#include <optional>
#include <string>

#include "services/Inventory/IInventoryService.h"
#include "services/Prefs/IPrefsService.h"

namespace Vexo::Services {

class InventoryService final : public IInventoryService {
public:
    explicit InventoryService(std::shared_ptr<IPrefsService> prefs);

    void Load() override;
    // Does nothing before the list was loaded: nothing in memory can differ from the store yet.
    void Save() override;
    void SetTaken(const InventoryItem& item, bool isTaken) override;
    const InventoryItemList& GetAllItems() override;
    InventoryItemList GetItems(InventoryItemType itemType) override;
    bool TryAddItem(std::shared_ptr<InventoryItem> item, bool save) override;
    bool HasItem(const InventoryItem& item) override;
    std::shared_ptr<InventoryItem> TryRemoveItem(const InventoryItem& item, bool save) override;

    // The stored form of one item and back; the reader raises an invalid-operation error.
    static std::string ToStoredText(const InventoryItem& item);
    static std::shared_ptr<InventoryItem> FromStoredText(const std::string& text);

private:
    InventoryItemList& GetItemsCache();
    // Stores the text under the first backup key that is free or already holds it.
    void KeepUnreadable(const std::string& text);
    InventoryItemList::iterator Find(const InventoryItem& item);

    std::shared_ptr<IPrefsService> prefs;
    std::optional<InventoryItemList> itemsCache;
};

ENGINE_DECLARE_TYPE(InventoryService);

}  // namespace Vexo::Services
