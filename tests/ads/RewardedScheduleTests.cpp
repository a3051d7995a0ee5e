// Rewarded placements: the per-level schedules and their defaults, the lookup's errors, and the
// game's data asset.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/Rewarded/RewardedPlacements.h"
#include "engine/content/ContentManager.h"
#include "foundation/Abstraction/RewardSettingsFactory.h"
#include "tests/support/World.h"

namespace {

using namespace Modules::Advertising;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Modules::General::Abstraction::RewardSettingsFactory;
// Short names keep the schedules below readable as rows. As numbers the three states are 0, 1 and
// 2 in this order, which FactoryBuildsFreshArrays checks.
constexpr auto N = RewardedVideoShowingAdsState::None;
constexpr auto R = RewardedVideoShowingAdsState::Rewarded;
constexpr auto F = RewardedVideoShowingAdsState::FreeReward;

// Builds the lookup from the data's list, keyed by placement name. Since emplace keeps an existing
// key, the first of two entries with the same name would win.
AdsRewardedVideoPlacementsController FromData(const RewardedVideoData& data) {
    std::map<std::string, AbTestRvSettings> map;
    for (const auto& entry : data.GetRewardsSettings()) map.emplace(entry.PlacementName, entry.RvSettings);
    return AdsRewardedVideoPlacementsController(map);
}

TEST(RewardedSchedulesTest, DefaultSchedulesByLevel) {
    RewardedVideoData data;
    auto controller = FromData(data);
    struct Row {
        const char* placement;
        int level;
        RewardedVideoShowingAdsState state;
    };
    // Many rows sit in pairs on both sides of a change, for example the single chest at level 8
    // (rewarded) and 9 (none), so a schedule shifted by one level fails.
    const Row rows[] = {
        {"SingleChestReward", 1, F},   {"SingleChestReward", 2, R},  {"SingleChestReward", 8, R},
        {"SingleChestReward", 9, N},   {"SingleChestReward", 11, R}, {"SingleChestReward", 17, R},
        {"SingleChestReward", 18, N},  {"RouletteReward", 1, N},     {"RouletteReward", 6, N},
        {"RouletteReward", 7, R},      {"RouletteReward", 8, R},     {"BuilderUnlock", 3, R},
        {"BuilderUnlock", 4, N},       {"BuilderUnlock", 9, R},      {"PowerMeterReward", 3, R},
        {"PowerMeterReward", 7, R},    {"PowerMeterReward", 8, N},   {"ResultCoinsReward", 1, R},
        {"ThreeItemShopReward", 4, N},
    };
    for (const auto& row : rows)
        EXPECT_EQ(controller.GetPlacementSettings(row.placement, row.level).showAdsState, row.state)
            << row.placement << " level " << row.level;
    std::vector<int> rewarded;
    // Thirty levels are enough to see the loop repeat: the gaps are 5, 4, 5, 4 and 5, so the
    // pattern returns every nine levels, as in 5, 14, 23 and 10, 19, 28.
    for (int level = 1; level <= 30; ++level)
        if (controller.GetPlacementSettings("ThreeItemShopReward", level).showAdsState == R) rewarded.push_back(level);
    EXPECT_EQ(rewarded, (std::vector<int>{5, 10, 14, 19, 23, 28}));
    // The reward is filled in even where the state is None, as it is for the roulette at level 1.
    // Callers must look at the state before granting it.
    EXPECT_FLOAT_EQ(controller.GetPlacementSettings("RouletteReward", 1).reward, 75.f);
}

// Levels count from 1 and use up the main schedule first, then go round the loop. With no main and
// a loop of two, level 3 is index (3 - 1) % 2 = 0, so rewarded again. With no loop, all levels
// past the main schedule give None.
TEST(RewardedSchedulesTest, EmptyMainUsesTheLoopAndEmptyLoopGivesNone) {
    AbTestRvSettings loopOnly;
    // Both lists are set explicitly, so the test does not depend on what a new settings object
    // contains.
    loopOnly.RewardedMain = {};
    loopOnly.RewardedLoop = {R, N};
    loopOnly.RewardValue = 0.5f;
    AbTestRvSettings mainOnly;
    mainOnly.RewardedMain = {R};
    mainOnly.RewardedLoop = {};
    AdsRewardedVideoPlacementsController controller({{"loop", loopOnly}, {"main", mainOnly}});
    EXPECT_EQ(controller.GetPlacementSettings("loop", 1).showAdsState, R);
    EXPECT_EQ(controller.GetPlacementSettings("loop", 2).showAdsState, N);
    EXPECT_EQ(controller.GetPlacementSettings("loop", 3).showAdsState, R);
    EXPECT_FLOAT_EQ(controller.GetPlacementSettings("loop", 1).reward, 0.5f);
    EXPECT_EQ(controller.GetPlacementSettings("main", 1).showAdsState, R);
    EXPECT_EQ(controller.GetPlacementSettings("main", 2).showAdsState, N);
    EXPECT_EQ(controller.GetPlacementSettings("main", 50).showAdsState, N);
}

// Both arguments of the first call are wrong, an unknown name and level 0, and the message must be
// about the name. For a known placement, 0 and negative levels are refused, as levels begin at 1.
TEST(RewardedSchedulesTest, UnknownPlacementIsReportedBeforeTheLevel) {
    AdsRewardedVideoPlacementsController controller({{"Known", AbTestRvSettings{}}});
    // Returns a text of its own when nothing is thrown, so a missing exception fails the
    // comparison with a readable difference.
    auto message = [&](const std::string& placement, int level) {
        try {
            controller.GetPlacementSettings(placement, level);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("segment_skip", 0), "Placement segment_skip is not valid");
    EXPECT_EQ(message("Known", 0), "Not valid level for Known");
    EXPECT_EQ(message("Known", -3), "Not valid level for Known");
}

// Compares addresses, not contents: the second call must hand out the same list and not build
// another. The order of the names is fixed as well.
TEST(RewardedSchedulesTest, RewardsSettingsListIsBuiltOnceInOrder) {
    RewardedVideoData data;
    const auto& first = data.GetRewardsSettings();
    const auto& second = data.GetRewardsSettings();
    EXPECT_EQ(&first, &second);
    std::vector<std::string> names;
    for (const auto& entry : first) names.push_back(entry.PlacementName);
    EXPECT_EQ(names,
              (std::vector<std::string>{"SingleChestReward", "ResultCoinsReward", "ResultStarsReward", "RouletteReward",
                                        "BuilderDecor", "BuilderUnlock", "PowerMeterReward", "ThreeItemShopReward"}));
}

// Changing one result must not affect the next, which would happen if the factory handed out a
// shared array. Level 1 of the single chest is therefore still a free reward.
TEST(RewardedSchedulesTest, FactoryBuildsFreshArrays) {
    auto a = RewardSettingsFactory::CreateSingleChest();
    a.RewardedMain[0] = N;
    EXPECT_EQ(RewardSettingsFactory::CreateSingleChest().RewardedMain[0], F);
    // Fixes the numeric value of each state; reordering the enum would change the numbers this
    // conversion gives.
    EXPECT_EQ(RewardSettingsFactory::ConvertToInt({N, R, F}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(RewardSettingsFactory::CreateFixed(F).RewardedLoop, (std::vector<RewardedVideoShowingAdsState>{F}));
}

// The shipped asset authors the three-item shop's and the roulette's schedules (the roulette comes
// after the eighth level, the shop after the fifth and eighth); the rest keep the code defaults.
TEST(RewardedSchedulesTest, TheShippedAssetLoadsItsSchedulesOverTheCodeDefaults) {
    engine::testing::World world;
    auto data = engine::content::ContentManager::Load<RewardedVideoData>("Data/RewardedVideo/Data_RewardedVideo");
    ASSERT_NE(data, nullptr);
    // Seven empty levels and then a reward. The code default already rewards level 7, so this
    // comparison would fail if the asset's values were not applied.
    EXPECT_EQ(data->rouletteSettings.RewardedMain, (std::vector<RewardedVideoShowingAdsState>{N, N, N, N, N, N, N, R}));
    EXPECT_EQ(data->rouletteSettings.RewardedLoop, (std::vector<RewardedVideoShowingAdsState>{R}));
    // Differs from the code default too, which gives the shop nothing at level 8.
    EXPECT_EQ(data->metaShopSettings.RewardedMain, (std::vector<RewardedVideoShowingAdsState>{N, N, N, N, R, N, N, R}));
    // Fields that the asset leaves out must still equal a fresh result from the factory, which
    // shows that loading does not clear them.
    EXPECT_EQ(data->singleChestSettings.RewardedMain, RewardSettingsFactory::CreateSingleChest().RewardedMain);
    EXPECT_EQ(data->powerMeterSettings.RewardedMain, RewardSettingsFactory::CreatePowerMeter().RewardedMain);
    EXPECT_EQ(data->GetRewardsSettings().size(), 8u);
}

}  // namespace
