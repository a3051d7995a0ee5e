#pragma once
// The per-level plan of a rewarded placement as the flow reads it: the game's rewarded-video data
// (through the data hub), so the menu's level icons mark the levels the flow offers the feature on.
#include <string>

#include "foundation/Abstraction/RewardedVideoSettings.h"

namespace Sprocklet::Gui {

// The data's plan for the placement ("RouletteReward", "ThreeItemShopReward", "BuilderUnlock",
// "SingleChestReward"); without the data or the placement, the logged `fallback`.
Modules::General::Abstraction::AbTestRvSettings RewardedSchedule(
    const std::string& placement, const Modules::General::Abstraction::AbTestRvSettings& fallback);

}  // namespace Sprocklet::Gui
