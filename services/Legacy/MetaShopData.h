#pragma once
// The older three-slot meta shop's data asset ("Data/MetaShop/Data_MetaShop"): the skin types it
// offers in turn and, per slot, a coin price range and a tickets amount range. Its fixed rewards
// are authored records of the same shop.
#include <memory>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItem.h"
#include "services/Legacy/CashRangeRewardData.h"

namespace Vexo::Services {

class IShopService;
class IMetaShopReward;

enum class MetaShopRewardUnlockType { None = 0, Tickets = 1, Ads = 2 };
enum class PipeSkinType { None = 0 };

class MetaShopData {
public:
    const std::vector<InventoryItemType>& ItemTypesOrder() const { return itemTypesOrder; }
    // Slot 0, 1 or 2; any other index: ArgumentOutOfRangeException "slotIndex".
    const CashRangeRewardData& GetCashRangeRewardData(int slotIndex) const;
    const CashRangeRewardData& GetTicketsRangeRewardData(int slotIndex) const;

    std::vector<InventoryItemType> itemTypesOrder;
    CashRangeRewardData slot1, slot2, slot3;
    CashRangeRewardData ticketsSlot1, ticketsSlot2, ticketsSlot3;
};

class MetaShopFixedReward {
public:
    // The price of a tickets reward; any other unlock type has none (InvalidOperationException).
    int GetUnlockPrice() const;
    // A not-taken plumber item of the skin; another item type is a data error (InvalidOperationException).
    std::shared_ptr<InventoryItem> CreateInventoryItem() const;
    // Whether the one non-premium shop entry of that item is still locked.
    bool CanBeGiven(IShopService& shopService) const;
    std::shared_ptr<IMetaShopReward> GenerateReward(const std::shared_ptr<IShopService>& shopService) const;

    InventoryItemType inventoryItemType = InventoryItemType::None;
    PipeSkinType cannonSkinType = PipeSkinType::None;
    MetaShopRewardUnlockType unlockType = MetaShopRewardUnlockType::None;
    int price = 0;
};

ENGINE_DECLARE_TYPE(MetaShopRewardUnlockType);
ENGINE_DECLARE_TYPE(PipeSkinType);
ENGINE_DECLARE_TYPE(MetaShopData);
ENGINE_DECLARE_TYPE(MetaShopFixedReward);

}  // namespace Vexo::Services
