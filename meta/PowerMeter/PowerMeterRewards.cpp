/*
 * Builds the reward list from the settings' callbacks and the reward pool, and gives three entries
 * whatever the draws return. An entry can still be null when its source has nothing to give.
 */
#include "meta/PowerMeter/PowerMeterRewards.h"

#include "engine/core/base/Log.h"

namespace Modules::UiKit::PowerMeter {

namespace {
RewardPtr Draw(const IPowerMeterSettings& settings, const char* meta, int poolSlot) {
    const auto lists = settings.GetRewardPoolListsSlot();
    if (!lists) {
        engine::Log::Error("Power meter: the settings name no reward lists; nothing is drawn.");
        return nullptr;
    }
    return Rewards::Reward::CreateFromPool(meta, lists(poolSlot), settings.ShouldSkipReservedReward(),
                                           settings.ShouldReserveReward());
}
RewardPtr StandBy(const IPowerMeterSettings& settings, int meterSlot) {
    const auto standBy = settings.GetRewardForSlot();
    if (!standBy) {
        engine::Log::Error("Power meter: the pool ran short and the settings give no stand-by reward for slot " +
                           std::to_string(meterSlot) + ".");
        return nullptr;
    }
    return standBy(meterSlot);
}
}  // namespace

std::vector<RewardPtr> BuildPowerMeterRewards(const IPowerMeterSettings& settings) {
    std::vector<RewardPtr> rewards{settings.CurrencyReward()};
    // Pool lists are numbered 0 and 1, while the meter slots they are drawn for are 1 and 2.
    const RewardPtr first = Draw(settings, "power_meter_1", 0);
    const RewardPtr second = Draw(settings, "power_meter_2", 1);
    if (first && second) {
        rewards.push_back(first);
        rewards.push_back(second);
    } else {
        rewards.push_back(StandBy(settings, 1));
        // If only the second draw succeeds, the list is the coins, the stand-by for slot 1, then
        // the second item. If both fail, both slots get their stand-by.
        rewards.push_back(first ? first : second ? second : StandBy(settings, 2));
    }
    return rewards;
}

}  // namespace Modules::UiKit::PowerMeter
