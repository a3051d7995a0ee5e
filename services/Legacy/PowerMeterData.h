#pragma once
// The older power meter's data asset ("Data/PowerMeter/Data_PowerMeter"): per slot a tickets range
// and the skin types it rewards in turn.
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItemType.h"
#include "services/Legacy/CashRangeRewardData.h"

namespace Vexo::Services {

class PowerMeterData {
public:
    // Slot 0, 1 or 2; any other index: ArgumentOutOfRangeException "slotIndex".
    const CashRangeRewardData& GetTicketsRewardData(int slotIndex) const;
    const std::vector<InventoryItemType>& GetItemRewardOrderData(int slotIndex) const;
    // The slot-3 list, then the slot-2 and slot-1 lists.
    std::vector<InventoryItemType> GetItemRewardOrderData() const;
    // The longest of the three lists.
    int GetMaxGenerationIndex() const;

    CashRangeRewardData slot1TicketsRange, slot2TicketsRange, slot3TicketsRange;
    std::vector<InventoryItemType> slot1RewardTypesOrder, slot2RewardTypesOrder, slot3RewardTypesOrder;
    std::vector<InventoryItemType> DefaultSlotRewardTypesOrder;
};

ENGINE_DECLARE_TYPE(PowerMeterData);

}  // namespace Vexo::Services
