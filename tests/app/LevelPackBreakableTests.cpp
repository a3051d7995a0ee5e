// The tank level of the pack: clean water fills the tank and leaves its shell whole; waste reaching
// the tank fails the segment and shatters the shell, and the level's restart brings a whole tank back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LevelPackWorld.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"

namespace LevelPack {
namespace {

using Sprocklet::Level::LevelObjectDestructionHandler;

class LevelPackBreakable : public LevelPackWorld {
protected:
    LevelObjectDestructionHandler* Shell() {
        engine::scene::SceneObject* shell = FindInSegment("Tank_shell");
        return shell ? shell->GetComponent<LevelObjectDestructionHandler>() : nullptr;
    }
    // Whole: the intact model shows and the pieces do not; broken: the other way round.
    void ExpectShell(bool broken) {
        LevelObjectDestructionHandler* shell = Shell();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->IsBroken(), broken);
        ASSERT_NE(shell->activeRoot.Get(), nullptr);
        ASSERT_NE(shell->shatteredRoot.Get(), nullptr);
        EXPECT_EQ(shell->activeRoot.Get()->ActiveInHierarchy(), !broken);
        EXPECT_EQ(shell->shatteredRoot.Get()->ActiveInHierarchy(), broken);
    }
};

TEST_F(LevelPackBreakable, CleanWaterFillsTheTankAndLeavesItWhole) {
    StartPackLevel("Bathroom_Pump_01");
    ExpectShell(false);
    auto steps = ReadScript(ScriptsFolder() / "Bathroom_Pump_01.txt");
    ASSERT_FALSE(steps.empty());
    ASSERT_EQ(steps.back().verb, "continue");
    ASSERT_TRUE(Run(std::vector<ScriptStep>(steps.begin(), steps.end() - 1)));
    ASSERT_EQ(Outcomes(), std::vector<bool>{true});
    ExpectShell(false);
    EXPECT_EQ(sounds->Count("object_storage_tank_bad_connect"), 0);
    ASSERT_TRUE(Run({steps.back()}));
    EXPECT_EQ(Running(), nullptr);
}

TEST_F(LevelPackBreakable, WasteShattersTheTankAndTheRestartBringsItBackWhole) {
    const int balance = Balance();
    StartPackLevel("Bathroom_Pump_01");
    const int stored = StoredLevel();
    auto steps = ReadScript(ScriptsFolder() / "Bathroom_Pump_Fail.txt");
    const auto replay = std::find_if(steps.begin(), steps.end(), [](auto& s) { return s.verb == "replay"; });
    ASSERT_NE(replay, steps.end());
    ASSERT_TRUE(Run(std::vector<ScriptStep>(steps.begin(), replay)));
    ASSERT_EQ(Outcomes(), std::vector<bool>{false});
    ExpectShell(true);
    EXPECT_EQ(sounds->Count("object_storage_tank_bad_connect"), 1);

    const auto start = std::find_if(replay, steps.end(), [](auto& s) { return s.verb == "start"; });
    ASSERT_NE(start, steps.end());
    ASSERT_TRUE(Run(std::vector<ScriptStep>(replay, start + 1)));
    ASSERT_NE(Running(), nullptr);
    ExpectShell(false);
    ASSERT_TRUE(Run(std::vector<ScriptStep>(start + 1, steps.end())));
    EXPECT_EQ(Outcomes(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(StoredLevel(), stored + 1);
    EXPECT_EQ(Balance(), balance);
}

}  // namespace
}  // namespace LevelPack
