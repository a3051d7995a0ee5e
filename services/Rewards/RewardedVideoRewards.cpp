/*
 * Builds the composite reward names by joining a fixed prefix and its details with underscores,
 * except for an inventory item, whose own text is the name; item "a" with variant "b" gives
 * "fun_fair_a_b".
 */
#include "services/Rewards/RewardedVideoRewards.h"

#include "services/Inventory/InventoryItem.h"

namespace Vexo::Services {

std::string RewardedVideoRewards::GetWithCoinsCount(int count) {
    return std::string(Coins) + "_" + std::to_string(count);
}

std::string RewardedVideoRewards::GetWithTicketsCount(int count) {
    return std::string(Tickets) + "_" + std::to_string(count);
}

std::string RewardedVideoRewards::GetWithInventoryItem(const InventoryItem& inventoryItem) {
    return inventoryItem.ToString();
}

std::string RewardedVideoRewards::GetWithFunFairItemVariant(const std::string& itemId, const std::string& variantId) {
    return std::string(FunFair) + "_" + itemId + "_" + variantId;
}

}  // namespace Vexo::Services
