// Every level of the pack played from its start to its result by its solution script, on the game's
// own content: the segment outcomes are wins, the flow goes to the level's result state, the stored
// level moves on by one and the balance grows by the collected coins' worth.
#include <gtest/gtest.h>

#include "LevelPackWorld.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"

namespace LevelPack {
namespace {

struct PackLevel {
    const char* id;
    const char* script;
    int segments;
    int coins;  // coin objects the script collects
};

std::ostream& operator<<(std::ostream& out, const PackLevel& level) {
    return out << level.id;
}

const std::vector<PackLevel>& Pack() {
    static const std::vector<PackLevel> pack{
        {"Bathroom_01", "Bathroom_01", 1, 0},
        {"Bathroom_02", "Bathroom_02", 1, 0},
        {"Bathroom_03", "Bathroom_03", 1, 0},
    };
    return pack;
}

class LevelPackWin : public LevelPackWorld, public ::testing::WithParamInterface<PackLevel> {};

TEST_P(LevelPackWin, TheSolutionScriptWinsTheLevel) {
    const PackLevel& pack = GetParam();
    const int balance = Balance();
    StartPackLevel(pack.id);
    const int stored = StoredLevel();
    const Sprocklet::Data::ReferenceLevel reference = Running()->Reference();
    ASSERT_EQ(static_cast<int>(reference.SegmentPaths().size()), pack.segments);
    ASSERT_TRUE(Play(pack.script));

    EXPECT_EQ(Outcomes(), std::vector<bool>(static_cast<size_t>(pack.segments), true));
    EXPECT_EQ(Running(), nullptr) << "the level is over";
    ASSERT_FALSE(flow->settings.empty());
    EXPECT_EQ(flow->settings.back().first, reference.ResultFlow());
    EXPECT_EQ(StoredLevel(), stored + 1);
    const int coinReward = levels->SettingsMoney().coinMoneyReward;
    EXPECT_EQ(Sprocklet::Level::LevelCollectiblesHandler::CollectedCoins(), pack.coins * coinReward);
    EXPECT_EQ(Balance(), balance + pack.coins * coinReward);
}

INSTANTIATE_TEST_SUITE_P(Pack, LevelPackWin, ::testing::ValuesIn(Pack()),
                         [](const auto& info) { return std::string(info.param.id); });

class LevelPackData : public LevelPackWorld {};

// A level added to the data without a script (or a script left behind) would go unplayed.
TEST_F(LevelPackData, EveryLevelOfTheDataHasItsSolutionScript) {
    std::vector<std::string> inData;
    for (const auto& group : levels->LevelsGroups())
        for (const auto& level : group.Levels()) inData.push_back(level.Id());
    std::vector<std::string> played;
    for (const PackLevel& level : Pack()) played.push_back(level.id);
    EXPECT_EQ(inData, played);
    for (const PackLevel& level : Pack())
        EXPECT_TRUE(std::filesystem::exists(ScriptsFolder() / (std::string(level.script) + ".txt"))) << level.id;
}

}  // namespace
}  // namespace LevelPack
