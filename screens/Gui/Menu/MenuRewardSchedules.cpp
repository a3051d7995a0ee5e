/*
 * Finds the rewarded-video plan of one placement in the data hub's settings, with the caller's
 * plan as the substitute when the search fails.
 */
#include "screens/Gui/Menu/MenuRewardSchedules.h"

#include "ads/Rewarded/RewardedPlacements.h"
#include "engine/core/base/Log.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Gui {

Modules::General::Abstraction::AbTestRvSettings RewardedSchedule(
    const std::string& placement, const Modules::General::Abstraction::AbTestRvSettings& fallback) {
    const auto data =
        Sprocklet::Data::DataHub::Instance()->RewardedVideoData<Modules::Advertising::RewardedVideoData>();
    // The first entry with a matching name wins.
    if (data)
        for (const auto& entry : data->GetRewardsSettings())
            if (entry.PlacementName == placement) return entry.RvSettings;
    // Reached both without data and without a match.
    engine::Log::Error("Menu: the rewarded-video data has no plan for \"" + placement + "\"; using the built-in one.");
    return fallback;
}

}  // namespace Sprocklet::Gui
