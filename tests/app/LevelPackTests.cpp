// Every level of the pack played from its start to its result by its solution script, on the game's
// own content: the segment outcomes are wins, the flow goes to the level's result state, the stored
// level moves on by one and the balance grows by the collected coins' worth.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "LevelPackWorld.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"

namespace LevelPack {
namespace {

struct PackLevel {
    const char* id;
    const char* script;
    int segments;
    int coins;  // coin objects the script collects
    int keys = 0;
};

std::ostream& operator<<(std::ostream& out, const PackLevel& level) {
    return out << level.id;
}

const std::vector<PackLevel>& Pack() {
    static const std::vector<PackLevel> pack{
        {"Bathroom_01", "Bathroom_01", 1, 0},
        {"Bathroom_02", "Bathroom_02", 1, 0},
        {"Bathroom_03", "Bathroom_03", 1, 0},
        {"Bathroom_04", "Bathroom_04", 1, 0},
        {"Bathroom_05", "Bathroom_05", 1, 0},
        {"Bathroom_06", "Bathroom_06", 3, 0},
        {"Bathroom_07", "Bathroom_07", 1, 2, 1},
        {"Fire_01", "Fire_01", 2, 0},
        {"BBQ_01", "BBQ_01", 2, 0},
        {"Gas_01", "Gas_01", 2, 0},
        {"Pig_01", "Pig_01", 2, 0},
        {"Lab_01", "Lab_01", 2, 0},
        {"Thief_01", "Thief_01", 2, 0},
        {"Lab_02", "Lab_02", 2, 0},
        {"Bathroom_Pump_01", "Bathroom_Pump_01", 1, 0},
        // Its coins are hidden: without a pet nothing reveals them (LevelPackPetTests plays it with one).
        {"Bathroom_Pet_01", "Bathroom_Pet_01", 1, 0},
        {"Dungeon_01", "Dungeon_01", 2, 0},
        {"Sand_01", "Sand_01", 1, 0},
        {"Mud_01", "Mud_01", 1, 0},
    };
    return pack;
}

// The level each kind's failing script plays.
std::string FailLevel(const std::string& kind) {
    return kind == "Bathroom" ? "Bathroom_06" : kind + "_01";
}

class LevelPackWin : public LevelPackWorld, public ::testing::WithParamInterface<PackLevel> {};

TEST_P(LevelPackWin, TheSolutionScriptWinsTheLevel) {
    const PackLevel& pack = GetParam();
    const int balance = Balance();
    const int keys = Keys();
    StartPackLevel(pack.id);
    const int stored = StoredLevel();
    const Sprocklet::Data::ReferenceLevel reference = Running()->Reference();
    ASSERT_EQ(static_cast<int>(reference.SegmentPaths().size()), pack.segments);
    // A level with a theme of its own shows it whatever theme the player has.
    if (reference.isSpecialLevelTheme) {
        EXPECT_EQ(Running()->GetCurrentLevelThemeType(), reference.themeType);
    }
    ASSERT_TRUE(Play(pack.script));

    EXPECT_EQ(Outcomes(), std::vector<bool>(static_cast<size_t>(pack.segments), true));
    EXPECT_EQ(Running(), nullptr) << "the level is over";
    // The level that follows a won level picks the result state and its money (the bonus rule).
    Sprocklet::Data::LevelsData::LevelPlace next;
    ASSERT_TRUE(levels->TryMapLevel(LevelNumber(pack.id) + 1, next));
    const auto& following = levels->LevelsGroups()[next.groupIndex].Levels()[next.indexInGroup];
    ASSERT_EQ(flow->settings.size(), 1u);
    EXPECT_EQ(flow->settings[0].first, following.ResultFlow());
    const auto money = levels->SettingsMoney();
    const int coinReward = money.coinMoneyReward;
    EXPECT_EQ(flow->settings[0].second->coinsReward,
              pack.coins * coinReward + 3 * (following.IsBonus() ? money.bonusMoneyReward : money.maxMoneyReward))
        << "three stars: the script makes no mistake";
    EXPECT_EQ(StoredLevel(), stored + 1);
    EXPECT_EQ(Sprocklet::Level::LevelCollectiblesHandler::CollectedCoins(), pack.coins * coinReward);
    EXPECT_EQ(Balance(), balance + pack.coins * coinReward);
    EXPECT_EQ(Keys(), keys + pack.keys);
}

INSTANTIATE_TEST_SUITE_P(Pack, LevelPackWin, ::testing::ValuesIn(Pack()),
                         [](const auto& info) { return std::string(info.param.id); });

// Each kind's failing script: the wrong outlet shows the failure, the restart plays the level again
// from its first segment, and the level then won moves the stored level on once.
class LevelPackFail : public LevelPackWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelPackFail, TheWrongOutletFailsAndTheRestartReplaysFromTheFirstSegment) {
    const std::string kind = GetParam();
    const std::string script = kind + "_Fail";
    const auto steps = ReadScript(ScriptsFolder() / (script + ".txt"));
    // A dungeon segment sends the notice again for each full cart: a start is a new segment object.
    std::vector<int> segmentStarts;
    engine::scene::Ref<LevelSegmentBase> lastStarted;
    Service().OnSegmentStart().Add(engine::Owner::Global(), [&](auto started) {
        auto* running = started.Get();
        if (!running || !running->ActiveSegment() || running->ActiveSegment() == lastStarted.Get()) return;
        lastStarted = running->ActiveSegment();
        segmentStarts.push_back(running->CurrentSegmentIndex());
    });
    const int balance = Balance();
    StartPackLevel(FailLevel(kind));
    const int stored = StoredLevel();
    const int segments = static_cast<int>(Running()->Reference().SegmentPaths().size());
    ASSERT_TRUE(Run(steps));

    // One failure, then every segment of the replay won.
    const std::vector<bool> outcomes = Outcomes();
    ASSERT_GE(outcomes.size(), static_cast<size_t>(segments) + 1);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), false), 1);
    EXPECT_TRUE(std::all_of(outcomes.end() - segments, outcomes.end(), [](bool win) { return win; }));
    // The replay starts again at segment 0 and runs through every segment.
    ASSERT_GE(segmentStarts.size(), static_cast<size_t>(segments));
    std::vector<int> replayed(segmentStarts.end() - segments, segmentStarts.end());
    std::vector<int> order(static_cast<size_t>(segments));
    std::iota(order.begin(), order.end(), 0);
    EXPECT_EQ(replayed, order);
    // The loss goes to the result with a failed level; the win after it moves the level on once.
    ASSERT_EQ(flow->settings.size(), 2u);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(StoredLevel(), stored + 1);
    EXPECT_EQ(Balance(), balance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelPackFail,
                         ::testing::Values("Bathroom", "Fire", "BBQ", "Gas", "Pig", "Lab", "Thief", "Dungeon", "Sand",
                                           "Mud"));

// Leaving for the menu in the middle of a level drops what it collected: the level played again from
// the menu pays its coins and key once.
class LevelPackExit : public LevelPackWorld {};

TEST_F(LevelPackExit, AnExitMidLevelPaysNothingIntoTheNextStart) {
    const int balance = Balance();
    const int keys = Keys();
    StartPackLevel("Bathroom_07");
    const int stored = StoredLevel();
    // The hose's way to its socket collects both coins; the exit comes before the liquid arrives.
    ASSERT_TRUE(Run({{"wait", {"1"}}, {"drag", {"Hose_grab", "Target_socket"}}}));
    ASSERT_NE(Running()->ActiveSegment()->CollectiblesHandler(), nullptr);
    EXPECT_EQ(Running()->ActiveSegment()->CollectiblesHandler()->CollectedOnSegment(
                  Sprocklet::Level::LevelCollectible::CollectibleType::Coin),
              2);
    ASSERT_TRUE(Run({{"exit", {}}}));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(Outcomes().empty());
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(StoredLevel(), stored);

    ASSERT_TRUE(Run({{"start", {}}}));
    ASSERT_TRUE(Play("Bathroom_07"));
    EXPECT_EQ(Outcomes(), std::vector<bool>{true});
    EXPECT_EQ(Balance(), balance + 2 * levels->SettingsMoney().coinMoneyReward);
    EXPECT_EQ(Keys(), keys + 1);
    EXPECT_EQ(StoredLevel(), stored + 1);
}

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
