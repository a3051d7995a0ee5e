/*
 * Registers the power meter's asset and gives access to its slots. Lookups with an index return
 * references into the asset, while the combined reward order is built anew as a copy on each call,
 * so changing that copy leaves the authored lists alone.
 */
#include "services/Legacy/PowerMeterData.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(PowerMeterData) {
    using D = PowerMeterData;
    r.Name("Vexo.Services.PowerMeterData");
    r.Field("slot1TicketsRange", &D::slot1TicketsRange)
        .Field("slot2TicketsRange", &D::slot2TicketsRange)
        .Field("slot3TicketsRange", &D::slot3TicketsRange)
        .Field("slot1RewardTypesOrder", &D::slot1RewardTypesOrder)
        .Field("slot2RewardTypesOrder", &D::slot2RewardTypesOrder)
        .Field("slot3RewardTypesOrder", &D::slot3RewardTypesOrder)
        .Field("DefaultSlotRewardTypesOrder", &D::DefaultSlotRewardTypesOrder);
}

const CashRangeRewardData& PowerMeterData::GetTicketsRewardData(int slotIndex) const {
    switch (slotIndex) {
        case 0:
            return slot1TicketsRange;
        case 1:
            return slot2TicketsRange;
        case 2:
            return slot3TicketsRange;
        default:
            throw engine::ArgumentOutOfRangeException("slotIndex");
    }
}

const std::vector<InventoryItemType>& PowerMeterData::GetItemRewardOrderData(int slotIndex) const {
    switch (slotIndex) {
        case 0:
            return slot1RewardTypesOrder;
        case 1:
            return slot2RewardTypesOrder;
        case 2:
            return slot3RewardTypesOrder;
        default:
            throw engine::ArgumentOutOfRangeException("slotIndex");
    }
}

// Joins the lists from the last slot to the first without removing repeats: slot lists {A}, {B, C}
// and {A} give A, B, C, A.
std::vector<InventoryItemType> PowerMeterData::GetItemRewardOrderData() const {
    std::vector<InventoryItemType> all = slot3RewardTypesOrder;
    all.insert(all.end(), slot2RewardTypesOrder.begin(), slot2RewardTypesOrder.end());
    all.insert(all.end(), slot1RewardTypesOrder.begin(), slot1RewardTypesOrder.end());
    return all;
}

// Lengths of 2, 5 and 3 give 5, and three empty lists give 0. The result is a count, one past the
// last index of the longest list.
int PowerMeterData::GetMaxGenerationIndex() const {
    return static_cast<int>(
        std::max({slot1RewardTypesOrder.size(), slot2RewardTypesOrder.size(), slot3RewardTypesOrder.size()}));
}

}  // namespace Vexo::Services
