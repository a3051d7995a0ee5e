#pragma once
// The code defaults of the rewarded placements' per-level plans. The rewarded-video data asset starts
// from them, and the menu's progress bar and the kit's flow data build schedules from them directly.
#include <vector>

#include "foundation/Abstraction/RewardedVideoSettings.h"

namespace Modules::General::Abstraction {

class RewardSettingsFactory {
public:
    using States = std::vector<RewardedVideoShowingAdsState>;

    static AbTestRvSettings CreateFixed(RewardedVideoShowingAdsState state);
    static AbTestRvSettings CreateRewardTickets();
    static AbTestRvSettings CreateRewardRoulette();
    static AbTestRvSettings CreateRewardTicketsBonus();
    static AbTestRvSettings CreateRewardStars();
    static AbTestRvSettings CreateBuilderDecorReward();
    static AbTestRvSettings CreateUnlockBuilderReward();
    static AbTestRvSettings CreateResultReward();
    static AbTestRvSettings CreateSingleChest();
    static AbTestRvSettings CreateMetaShop();
    static AbTestRvSettings CreatePowerMeter();
    static std::vector<int> ConvertToInt(const States& states);

private:
    static AbTestRvSettings Make(States main, States loop, float value);
};

}  // namespace Modules::General::Abstraction
