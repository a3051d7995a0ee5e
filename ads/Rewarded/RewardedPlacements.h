#pragma once
// How each rewarded offer behaves at the player's level: a main list of states indexed by level, then
// a loop list repeated for every later level; and the data asset holding the game's schedules.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/Contracts.h"

namespace Modules::Advertising {

using General::Abstraction::AbTestRvSettings;
using General::Abstraction::RewardedVideoPlacementSettings;
using General::Abstraction::RvPlacementAbTestData;

class AdsRewardedVideoPlacementsController {
public:
    explicit AdsRewardedVideoPlacementsController(std::map<std::string, AbTestRvSettings> remoteRewardsSettings);

    // Throws "Placement X is not valid" for an unknown placement, then "Not valid level for X" for a
    // level of 0 or less.
    RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement, int level) const;
    static AbTestRvSettings DefaultRewardSettings() { return AbTestRvSettings{}; }

private:
    std::map<std::string, AbTestRvSettings> remoteRewardsSettings;
};

// Loaded from "Data/RewardedVideo/Data_RewardedVideo"; every schedule defaults to the code values.
class RewardedVideoData : public General::Abstraction::IAbTestRewardSettingsData {
public:
    RewardedVideoData();

    // Built on the first call and kept.
    const std::vector<RvPlacementAbTestData>& GetRewardsSettings() const override;

    AbTestRvSettings singleChestSettings;
    AbTestRvSettings builderUnlockSettings;
    AbTestRvSettings builderDecorSettings;
    AbTestRvSettings resultSettings;
    AbTestRvSettings metaShopSettings;
    AbTestRvSettings powerMeterSettings;
    AbTestRvSettings rouletteSettings;

private:
    mutable std::optional<std::vector<RvPlacementAbTestData>> rewardSettings;
};

ENGINE_DECLARE_TYPE(RewardedVideoData);

}  // namespace Modules::Advertising
