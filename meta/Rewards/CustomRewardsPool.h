#pragma once
// The game's rewards pool: the one-list draw scans each list from a rotating start per slot, the
// chest room shares the single chest's reservation and rotation, and every multi-list result is
// cached so that a screen can release its reservations when it hides. The cache and the rotation
// live in memory only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "meta/Rewards/RewardsPool.h"

namespace Sprocklet::Meta {

using Modules::UiKit::Rewards::ListIds;
using Modules::UiKit::Rewards::RewardInfo;

class CustomRewardsPool : public Modules::UiKit::Rewards::RewardsPool {
public:
    static constexpr const char* ChestRoomMeta = "chest_room";
    static constexpr const char* SingleChestMeta = "single_chest";

    std::optional<RewardInfo> GetNextReward(const std::string& meta, const ListIds& fromLists, bool skipReserved,
                                            bool dontReserve) override;
    std::optional<RewardInfo> GetNextReward(const std::string& meta, const std::string& fromList, bool skipReserved,
                                            bool dontReserve) override;
    // The base multi-list draw, uncached (its retries go through the cached slot).
    std::optional<RewardInfo> GetNextRewardCustom(const std::string& meta, const ListIds& fromLists, bool skipReserved,
                                                  bool dontReserve);
    // Releases the reservation of every cached draw and empties the cache.
    void ClearCachedRewards();
    // The authored initially opened ids, ignoring any override.
    const std::vector<std::string>& InitiallyOpenedRewardsIdsCustom() const { return initiallyOpenedRewardsIds; }

    const std::vector<std::optional<RewardInfo>>& CachedRewards() const { return cachedRewards; }

private:
    std::vector<std::optional<RewardInfo>> cachedRewards;
    std::map<std::string, int> rewardIndexes;
};

ENGINE_DECLARE_TYPE(CustomRewardsPool);

}  // namespace Sprocklet::Meta
