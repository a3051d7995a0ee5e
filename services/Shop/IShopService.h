#pragma once
// The skin shop: the catalogue of every skin that can be owned, which are owned and selected,
// unlocking into the inventory, and the reward rotation over the shop's reward assets.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Inventory/InventoryItem.h"
#include "services/Shop/ShopItem.h"

namespace Vexo::Services {

class RewardItemsController;
using ShopItemList = std::vector<std::shared_ptr<ShopItem>>;

class IShopService {
public:
    virtual ~IShopService() = default;

    virtual const ShopItemList& AllItems() const = 0;
    // The catalogue entries of one type, in catalogue order.
    virtual ShopItemList GetItems(InventoryItemType itemType) const = 0;
    // InvalidOperationException for an entry that is not a skin.
    virtual bool IsItemSelectable(const ShopItem& shopItem) const = 0;
    virtual bool IsItemSelected(const ShopItem& shopItem) const = 0;
    // Wears the reward's content item and refreshes the lobby; true.
    virtual bool TrySelectItem(const Modules::UiKit::Rewards::IReward& item) = 0;
    // The unlocked entry, or null when the item is not in the catalogue or is owned already.
    virtual std::shared_ptr<ShopItem> TryUnlockItem(const std::shared_ptr<InventoryItem>& item, bool select) = 0;
    virtual bool TryUnlockItem(InventoryItemType itemType, engine::EnumValue itemEnum, bool select) = 0;
    virtual bool TryUnlockItem(Sprocklet::Upgrade::PlumberSkinType itemType, bool select) = 0;
    virtual std::shared_ptr<ShopItem> TryUnlockRandomItem(InventoryItemType itemType, bool select) = 0;
    virtual bool HasNewItems() const = 0;
    virtual bool HasNewItems(InventoryItemType itemType) const = 0;
    // New entries, latest unlock first (stable for ties).
    virtual ShopItemList GetItemsToHighlight() const = 0;
    virtual void ResetNewItems() = 0;
    virtual void ResetNewItems(InventoryItemType itemType) = 0;
    // Marks every entry owned, in memory only.
    virtual void OpenAllItems() = 0;
    virtual bool CanUnlockWithMoney(InventoryItemType itemType) const = 0;
    virtual bool IsUnlockWithMoneyAvailable(InventoryItemType itemType) = 0;
    virtual std::vector<InventoryItemType> GetItemTypesUnlockWithMoneyAvailable() = 0;
    virtual Vexo::Services::RewardItemsController& RewardItemsController() = 0;
};

// Counting helpers over any shop.
struct ShopServiceExtension {
    static int GetUnlockedCount(const IShopService& shopService, InventoryItemType itemType);
    static ShopItemList GetUnlockedItems(const IShopService& shopService, InventoryItemType itemType);
};

ENGINE_REGISTER_TYPE_INLINE(IShopService) {
    r.Name("Vexo.Services.IShopService").AsInterface();
}

}  // namespace Vexo::Services
