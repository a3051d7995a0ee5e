#pragma once
// The values the game events carry: level outcomes, result-screen actions and chest claims.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Analytics {

// How a level or segment ended.
enum class LevelResult { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };

ENGINE_REGISTER_TYPE_INLINE(LevelResult) {
    using enum LevelResult;
    r.Name("Modules.Analytics.LevelResult");
    r.Value("Complete", Complete).Value("Fail", Fail).Value("Exit", Exit).Value("Reload", Reload).Value("Skip", Skip);
}

}  // namespace Modules::Analytics

namespace Sprocklet::Services::Events {

enum class ResultAction { Close = 0, GetX2 = 1 };

// Lower-case names: they are the analytics values.
enum class ChestEventType { free = 0, reward = 1, keys = 2 };

// Filled field by field by the raiser.
struct ChestItemClaimInfo {
    ChestEventType chestEventType = ChestEventType::free;
    int chestCount = 0;
    std::string rewardId;
};

ENGINE_REGISTER_TYPE_INLINE(ResultAction) {
    r.Name("Sprocklet.Services.Events.ResultAction")
        .Value("Close", ResultAction::Close)
        .Value("GetX2", ResultAction::GetX2);
}
ENGINE_REGISTER_TYPE_INLINE(ChestEventType) {
    using enum ChestEventType;
    r.Name("Sprocklet.Services.Events.ChestEventType").Value("free", free).Value("reward", reward).Value("keys", keys);
}
ENGINE_REGISTER_TYPE_INLINE(ChestItemClaimInfo) {
    r.Name("Sprocklet.Services.Events.ChestItemClaimInfo");
    r.Field("chestEventType", &ChestItemClaimInfo::chestEventType)
        .Field("chestCount", &ChestItemClaimInfo::chestCount)
        .Field("rewardId", &ChestItemClaimInfo::rewardId);
}

}  // namespace Sprocklet::Services::Events
