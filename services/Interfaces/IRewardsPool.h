#pragma once
// What the game services use of the reward meta screens' rewards pool (found in the global service
// registry): the selected item of a named pool list and a skin's unlock price. The meta screens
// implement it and add the rest of the pool's operations here. Likewise what they use of a reward:
// its id, which the meta screens' Reward gives.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit {

class IRewardsPool {
public:
    virtual ~IRewardsPool() = default;
    // Records `id` as the selected item of the pool list `meta` and saves the pool's data at once.
    virtual void SetSelectedItem(const std::string& meta, const std::string& id) = 0;
    // The unlock price of the first pool list holding the item; 0 when none does.
    virtual int GetSkinUnlockPrice(const std::string& skinId) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRewardsPool) {
    r.Name("Modules.UiKit.IRewardsPool").AsInterface();
}

namespace Rewards {
class IReward {
public:
    virtual ~IReward() = default;
    // The content id of a content reward (empty for a currency reward).
    virtual const std::string& RewardId() const = 0;
};
}  // namespace Rewards

}  // namespace Modules::UiKit
