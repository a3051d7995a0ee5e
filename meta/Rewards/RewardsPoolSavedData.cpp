/*
 * Registers the saved fields by name and answers lookups over them. The getters are read-only and
 * a miss is no error: it comes back as an empty string or as -1, so callers test the value.
 */
#include "meta/Rewards/RewardsPoolSavedData.h"

namespace Modules::UiKit::Rewards {

ENGINE_REGISTER_TYPE(RewardsPoolSavedData) {
    r.Name("Modules.UiKit.RewardsPoolSavedData")
        .Field("reserved", &RewardsPoolSavedData::reserved)
        .Field("selected", &RewardsPoolSavedData::selected)
        .Field("received", &RewardsPoolSavedData::received)
        .Field("skipped", &RewardsPoolSavedData::skipped)
        .Field("loops", &RewardsPoolSavedData::loops);
}

std::string RewardsPoolSavedData::GetReservedReward(const std::string& meta) const {
    const std::string* id = reserved.Find(meta);
    return id ? *id : std::string();
}

std::string RewardsPoolSavedData::GetReservedMeta(const std::string& rewardId) const {
    // A linear scan by value, since the map is keyed by slot; its cost grows with the number of
    // reservations.
    for (const auto& [meta, id] : reserved)
        if (id == rewardId) return meta;
    return {};
}

std::string RewardsPoolSavedData::GetSelectedItem(const std::string& meta) const {
    const std::string* id = selected.Find(meta);
    return id ? *id : std::string();
}

int RewardsPoolSavedData::GetCurrentLoop(const std::string& meta) const {
    const int* loop = loops.Find(meta);
    // 0 can itself be a list index, so a missing entry needs a value outside the valid range.
    return loop ? *loop : -1;
}

}  // namespace Modules::UiKit::Rewards
