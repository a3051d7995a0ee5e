/*
 * Draws rewards in rotation and remembers what was drawn. The multi-list draw runs the base walk,
 * which comes back through the virtual one-list draw here, and caches its result.
 * ClearCachedRewards later gives those reservations back; draws made straight from one list are
 * not cached.
 */
#include "meta/Rewards/CustomRewardsPool.h"

namespace Sprocklet::Meta {

ENGINE_REGISTER_TYPE(CustomRewardsPool) {
    r.Name("Sprocklet.Meta.CustomRewardsPool").Base<Modules::UiKit::Rewards::RewardsPool>();
}

std::optional<RewardInfo> CustomRewardsPool::GetNextReward(const std::string& meta, const ListIds& fromLists,
                                                           bool skipReserved, bool dontReserve) {
    auto reward = GetNextRewardCustom(meta, fromLists, skipReserved, dontReserve);
    // Empty results are cached too, so ClearCachedRewards checks each entry before using it.
    cachedRewards.push_back(reward);
    return reward;
}

std::optional<RewardInfo> CustomRewardsPool::GetNextRewardCustom(const std::string& meta, const ListIds& fromLists,
                                                                 bool skipReserved, bool dontReserve) {
    // The qualified name is required: an unqualified call would dispatch back to the caching
    // override and recurse without end.
    return RewardsPool::GetNextReward(meta, fromLists, skipReserved, dontReserve);
}

std::optional<RewardInfo> CustomRewardsPool::GetNextReward(const std::string& meta, const std::string& fromList,
                                                           bool skipReserved, bool dontReserve) {
    const auto& list = FindList(fromList);
    const std::string slot = meta == ChestRoomMeta ? SingleChestMeta : meta;
    if (auto reserved = TakeReservation(slot, list, skipReserved)) return reserved;
    const int size = static_cast<int>(list.size());
    do {
        const int start = rewardIndexes[slot];
        for (int i = 0; i < size; ++i) {
            // The index belongs to the slot, not the list, so it may lie past the end: 5 on a list
            // of 3 starts at 5 % 3 = 2.
            const int position = (start + i) % size;
            const RewardInfo& entry = list[position];
            if (!IsFreeFor(entry, slot)) continue;
            if (!dontReserve) ReserveReward(slot, entry.Id());
            rewardIndexes[slot] = position + 1;
            return entry;
        }
    } while (UnskipList(list));
    return std::nullopt;
}

void CustomRewardsPool::ClearCachedRewards() {
    if (cachedRewards.empty()) return;
    for (const auto& reward : cachedRewards)
        if (reward) UnreserveReward(reward->Id());
    cachedRewards.clear();
}

}  // namespace Sprocklet::Meta
