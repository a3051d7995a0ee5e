/*
 * Works out the state and reward of a rewarded offer from its schedule and the player's level, and
 * supplies the game's own schedules under their placement names. The controller answers only from
 * the map given to its constructor, which it does not change afterwards. RewardedVideoData starts
 * from the factory's schedules and exposes them as fields to the type registry.
 */
#include "ads/Rewarded/RewardedPlacements.h"

#include "engine/core/base/Exceptions.h"
#include "foundation/Abstraction/RewardSettingsFactory.h"

namespace Modules::Advertising {

using General::Abstraction::RewardedVideoShowingAdsState;
using General::Abstraction::RewardSettingsFactory;

AdsRewardedVideoPlacementsController::AdsRewardedVideoPlacementsController(
    std::map<std::string, AbTestRvSettings> remoteRewardsSettings)
    : remoteRewardsSettings(std::move(remoteRewardsSettings)) {}

RewardedVideoPlacementSettings AdsRewardedVideoPlacementsController::GetPlacementSettings(const std::string& placement,
                                                                                          int level) const {
    auto found = remoteRewardsSettings.find(placement);
    if (found == remoteRewardsSettings.end()) throw engine::Exception("Placement " + placement + " is not valid");
    // Levels count from 1. Level 0 would pass the size test below and index the main list with -1
    // cast to a huge size_t.
    if (level <= 0) throw engine::Exception("Not valid level for " + placement);
    const auto& main = found->second.RewardedMain;
    const auto& loop = found->second.RewardedLoop;
    RewardedVideoShowingAdsState state;
    // With three main and two loop entries, level 3 takes main[2], level 4 takes loop[(4 - 3 - 1)
    // % 2], which is loop[0], level 5 takes loop[1] and level 6 is back at loop[0]. With an empty
    // main list the loop starts at level 1. The empty loop is handled first because the remainder
    // by zero is undefined.
    if (main.size() >= static_cast<size_t>(level))
        state = main[static_cast<size_t>(level - 1)];
    else if (loop.empty())
        state = RewardedVideoShowingAdsState::None;
    else
        state = loop[(static_cast<size_t>(level) - main.size() - 1) % loop.size()];
    RewardedVideoPlacementSettings settings;
    settings.showAdsState = state;
    settings.reward = found->second.RewardValue;
    return settings;
}

RewardedVideoData::RewardedVideoData()
    : singleChestSettings(RewardSettingsFactory::CreateSingleChest()),
      builderUnlockSettings(RewardSettingsFactory::CreateUnlockBuilderReward()),
      builderDecorSettings(RewardSettingsFactory::CreateBuilderDecorReward()),
      resultSettings(RewardSettingsFactory::CreateResultReward()),
      metaShopSettings(RewardSettingsFactory::CreateMetaShop()),
      powerMeterSettings(RewardSettingsFactory::CreatePowerMeter()),
      rouletteSettings(RewardSettingsFactory::CreateRewardRoulette()) {}

const std::vector<RvPlacementAbTestData>& RewardedVideoData::GetRewardsSettings() const {
    if (!rewardSettings) {
        // Both result offers use resultSettings, so seven schedules make eight entries. The names
        // are the keys by which placements are told apart, so they must stay unique.
        rewardSettings = std::vector<RvPlacementAbTestData>{
            {"SingleChestReward", singleChestSettings}, {"ResultCoinsReward", resultSettings},
            {"ResultStarsReward", resultSettings},      {"RouletteReward", rouletteSettings},
            {"BuilderDecor", builderDecorSettings},     {"BuilderUnlock", builderUnlockSettings},
            {"PowerMeterReward", powerMeterSettings},   {"ThreeItemShopReward", metaShopSettings}};
    }
    return *rewardSettings;
}

ENGINE_REGISTER_TYPE(RewardedVideoData) {
    using D = RewardedVideoData;
    r.Name("Modules.Advertising.RewardedVideoData").Interface<General::Abstraction::IAbTestRewardSettingsData>();
    r.Field("singleChestSettings", &D::singleChestSettings)
        .Field("builderUnlockSettings", &D::builderUnlockSettings)
        .Field("builderDecorSettings", &D::builderDecorSettings)
        .Field("resultSettings", &D::resultSettings)
        .Field("metaShopSettings", &D::metaShopSettings)
        .Field("powerMeterSettings", &D::powerMeterSettings)
        .Field("rouletteSettings", &D::rouletteSettings);
}

}  // namespace Modules::Advertising
