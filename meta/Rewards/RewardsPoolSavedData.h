#pragma once
// The rewards pool's saved state: reservations per consumer slot, selections, owned and skipped
// ids, and the list index of each slot's last multi-list win. Stored as one compact JSON object
// whose members keep this field order; the maps keep their insertion order.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"

namespace Modules::UiKit::Rewards {

class RewardsPoolSavedData {
public:
    // The reserved id of the slot, or empty.
    std::string GetReservedReward(const std::string& meta) const;
    // The first slot (in map order) holding `rewardId`, or empty.
    std::string GetReservedMeta(const std::string& rewardId) const;
    // The selected id of the key, or empty.
    std::string GetSelectedItem(const std::string& meta) const;
    // The slot's stored list index, or -1.
    int GetCurrentLoop(const std::string& meta) const;

    Ondrel::Dictionary<std::string, std::string> reserved;
    Ondrel::Dictionary<std::string, std::string> selected;
    std::vector<std::string> received;
    std::vector<std::string> skipped;
    Ondrel::Dictionary<std::string, int> loops;
};

ENGINE_DECLARE_TYPE(RewardsPoolSavedData);

}  // namespace Modules::UiKit::Rewards
