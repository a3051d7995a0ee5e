/*
 * Plain value types passed between the code that defines plans and the code that applies them.
 * Only AbTestRvSettings is registered here, so it is the one whose fields can be reached by name.
 */
#pragma once
// What a rewarded placement does at the current level, and the per-level plan it is derived from.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::General::Abstraction {

struct RewardedVideoPlacementSettings {
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0.0f;
};

struct AbTestRvSettings {
    // A default-constructed plan is not empty: it has four main entries, two loop entries and a
    // value of 50. Code wanting an empty main list must clear it, as RewardSettingsFactory does.
    std::vector<RewardedVideoShowingAdsState> RewardedMain{
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
        RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded};
    std::vector<RewardedVideoShowingAdsState> RewardedLoop{RewardedVideoShowingAdsState::Rewarded,
                                                           RewardedVideoShowingAdsState::None};
    float RewardValue = 50.0f;
};

ENGINE_REGISTER_TYPE_INLINE(AbTestRvSettings) {
    // The strings are separate from the member names, so renaming a member does not change its
    // registered name.
    r.Name("Modules.General.Abstraction.AbTestRvSettings")
        .Field("RewardedMain", &AbTestRvSettings::RewardedMain)
        .Field("RewardedLoop", &AbTestRvSettings::RewardedLoop)
        .Field("RewardValue", &AbTestRvSettings::RewardValue);
}

struct RvPlacementAbTestData {
    // Both arguments are taken by value and moved, so a caller passing temporaries avoids copying
    // the lists.
    RvPlacementAbTestData(std::string placementName, AbTestRvSettings rvSettings)
        : PlacementName(std::move(placementName)), RvSettings(std::move(rvSettings)) {}
    std::string PlacementName;
    AbTestRvSettings RvSettings;
};

}  // namespace Modules::General::Abstraction
