#pragma once
// The generic prize pool's saved state: the rewards pool's form without selections. It lives at the
// same path, so the two pools never serve one installation together.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"

namespace Modules::UiKit::Rewards {

class PrizePoolSavedData {
public:
    // The reserved id of the slot, or empty.
    std::string GetReservedReward(const std::string& meta) const;
    // The first slot (in map order) holding `rewardId`, or empty.
    std::string GetReservedMeta(const std::string& rewardId) const;
    // The slot's stored list index, or -1.
    int GetCurrentLoop(const std::string& meta) const;

    Ondrel::Dictionary<std::string, std::string> reserved;
    std::vector<std::string> received;
    std::vector<std::string> skipped;
    Ondrel::Dictionary<std::string, int> loops;
};

ENGINE_DECLARE_TYPE(PrizePoolSavedData);

}  // namespace Modules::UiKit::Rewards
