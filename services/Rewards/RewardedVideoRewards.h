#pragma once
// Names of what a rewarded video pays, as the analytics and the reward items spell them.
#include <string>

namespace Vexo::Services {

class InventoryItem;

class RewardedVideoRewards {
public:
    static constexpr const char* BossExtraTry = "extra_try";
    static constexpr const char* Tickets = "tickets";
    static constexpr const char* Coins = "coins";
    static constexpr const char* Stars = "stars";
    static constexpr const char* Keys = "keys";
    static constexpr const char* FunFair = "fun_fair";
    static constexpr const char* Spin = "spin";
    static constexpr const char* SuperHit = "super_hit";
    static constexpr const char* MegaHit = "mega_hit";

    // "coins_25"
    static std::string GetWithCoinsCount(int count);
    // "tickets_5"
    static std::string GetWithTicketsCount(int count);
    static std::string GetWithInventoryItem(const InventoryItem& inventoryItem);
    static std::string GetWithFunFairItemVariant(const std::string& itemId, const std::string& variantId);
};

}  // namespace Vexo::Services
