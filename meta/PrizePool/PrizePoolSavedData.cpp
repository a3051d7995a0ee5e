/*
 * Registers the saved fields and answers lookups on them, turning a missing entry into an empty
 * string or -1 instead of an error.
 */
#include "meta/PrizePool/PrizePoolSavedData.h"

namespace Modules::UiKit::Rewards {

ENGINE_REGISTER_TYPE(PrizePoolSavedData) {
    r.Name("Modules.UiKit.PrizePoolSavedData")
        .Constructor<>()
        .Field("reserved", &PrizePoolSavedData::reserved)
        .Field("received", &PrizePoolSavedData::received)
        .Field("skipped", &PrizePoolSavedData::skipped)
        .Field("loops", &PrizePoolSavedData::loops);
}

std::string PrizePoolSavedData::GetReservedReward(const std::string& meta) const {
    const std::string* id = reserved.Find(meta);
    return id ? *id : std::string();
}

std::string PrizePoolSavedData::GetReservedMeta(const std::string& rewardId) const {
    // The map is keyed by slot, so finding a prize's holder takes a scan of the values.
    for (const auto& [meta, id] : reserved)
        if (id == rewardId) return meta;
    return {};
}

int PrizePoolSavedData::GetCurrentLoop(const std::string& meta) const {
    const int* loop = loops.Find(meta);
    // With -1 the multi-list draw, which starts at loop + 1, begins at list 0.
    return loop ? *loop : -1;
}

}  // namespace Modules::UiKit::Rewards
