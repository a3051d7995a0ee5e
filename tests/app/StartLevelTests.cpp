// --start-level: the value resolved against the pack, the store seeded before the game reads it, and
// the runner started on a seeded folder (a child process, its trace read back).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunnerOptions.h"
#include "app/StartLevel.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Data/Levels/LevelsData.h"
#include "tests/app/PlayTrace.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::Preferences;
using Sprocklet::Data::LevelsData;
using Sprocklet::Data::ReferenceLevel;
using Sprocklet::Data::ReferenceLevelGroup;

// Only the id and the mechanic vary here: the id is what a start value can be matched against, and
// the mechanic decides which tutorial counts as done for the levels that follow.
ReferenceLevel Level(const std::string& id, SpecialMechanicsType mechanic) {
    ReferenceLevel level(id, false);
    level.specialMechanicsType = mechanic;
    return level;
}

// Two groups, so a place counts on across a group's end.
LevelsData SmallPack() {
    // Counted across both groups, the places come out as Valve_01 = 1, Pin_01 = 2, Sand_01 = 3 and
    // Plain_01 = 4. The cases below rely on this order, so a level inserted here shifts their
    // expected numbers.
    LevelsData pack;
    ReferenceLevelGroup first("First", false);
    first.levels = {Level("Valve_01", SpecialMechanicsType::Valve), Level("Pin_01", SpecialMechanicsType::Pin)};
    ReferenceLevelGroup second("Second", false);
    second.levels = {Level("Sand_01", SpecialMechanicsType::Sand), Level("Plain_01", SpecialMechanicsType::None)};
    pack.levelsGroups = {first, second};
    return pack;
}

TEST(StartLevel, ResolvesAPlaceOrAnIdAcrossGroupsAndRefusesWhatNamesNoLevel) {
    const LevelsData pack = SmallPack();
    struct Case {
        std::string value;
        int number;  // 0: refused
        std::string id;
    };
    // "3" is the first level of the second group, so the count must carry on past the first
    // group's two levels. "5" is one beyond the last place, the twenty-digit value is too large
    // for a 64-bit integer and must be refused rather than wrap or throw, and "pin_01" shows that
    // ids are matched with their case.
    for (const Case& c : {Case{"1", 1, "Valve_01"}, Case{"3", 3, "Sand_01"}, Case{"4", 4, "Plain_01"},
                          Case{"Pin_01", 2, "Pin_01"}, Case{"0", 0, ""}, Case{"5", 0, ""},
                          Case{"99999999999999999999", 0, ""}, Case{"pin_01", 0, ""}, Case{"Nope_01", 0, ""}}) {
        // A fresh string for each case, so a message left by an earlier refusal cannot satisfy the
        // check on this one.
        std::string error;
        const auto choice = app::ResolveStartLevel(pack, c.value, error);
        if (c.number == 0) {
            EXPECT_FALSE(choice) << c.value;
            EXPECT_NE(error.find(c.value), std::string::npos) << "the message names the value: " << error;
            continue;
        }
        // An assertion that stops the test, because the next lines dereference the choice.
        ASSERT_TRUE(choice) << c.value << ": " << error;
        EXPECT_EQ(choice->number, c.number) << c.value;
        EXPECT_EQ(choice->id, c.id) << c.value;
    }
    std::string error;
    // With an empty pack even place 1 has nothing to name, so it is refused with a message of its
    // own.
    EXPECT_FALSE(app::ResolveStartLevel(LevelsData{}, "1", error));
    EXPECT_NE(error.find("no level"), std::string::npos) << error;
}

// Parsing happens before a pack is at hand, so only values that can be judged by their text alone
// are refused here. An id is passed on unchanged, and whether it exists is settled later by
// ResolveStartLevel.
TEST(StartLevel, TheCommandLineRefusesPlacesBelowOneAndKeepsIdsForThePack) {
    for (const char* bad : {"0", "-3", "+0", "1-2"}) {
        const auto parsed = app::ParseRunnerArguments({"--start-level", bad});
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_NE(parsed.error.find("start level"), std::string::npos) << parsed.error;
    }
    EXPECT_FALSE(app::ParseRunnerArguments({"--start-level"}).options);
    // Leading zeros are dropped at parsing, so "007" reaches the pack lookup as "7".
    EXPECT_EQ(app::ParseRunnerArguments({"--start-level", "007"}).options->startLevel, "7");
    EXPECT_EQ(app::ParseRunnerArguments({"--start-level", "Fire_01"}).options->startLevel, "Fire_01");
}

// Seeding is tested against an in-memory store installed before each test. The HasKey checks
// depend on it starting without keys, since they tell a key that was never written from one
// written as zero.
class StartLevelSeed : public ::testing::Test {
protected:
    void SetUp() override { Preferences::UseMemory(); }
    void TearDown() override { Preferences::SetBackend(nullptr); }
};

TEST_F(StartLevelSeed, AFreshStoreGetsTheLevelARunBehindAndTheTutorialsOfTheLevelsBefore) {
    const LevelsData pack = SmallPack();
    app::SeedStartLevel(pack, {3, "Sand_01"});
    // The stored level is the place counted from one, so Sand_01 is kept as 3. The levels before
    // it are Valve_01 and Pin_01, which is why exactly those two tutorials are expected as
    // completed below.
    EXPECT_EQ(Preferences::GetInt("current_level"), 3);
    EXPECT_EQ(Preferences::GetInt("app.runs"), 1) << "the flow opens on the menu";
    EXPECT_EQ(Preferences::GetInt("was_first_segment_completed"), 1);
    EXPECT_EQ(Preferences::GetInt("was_valve_tutorial_completed"), 1);
    EXPECT_EQ(Preferences::GetInt("was_pin_tutorial_completed"), 1);
    EXPECT_FALSE(Preferences::HasKey("was_sand_tutorial_completed")) << "the level's own mechanic is still new";
    EXPECT_FALSE(Preferences::HasKey("cons")) << "consent is the player's to give";
    EXPECT_FALSE(Preferences::HasKey("is_first_game_visit")) << "the first visit's coins are still due";
}

TEST_F(StartLevelSeed, TheFirstLevelKeepsItsTutorialsAndProgressKeepsItsBalancesAndRuns) {
    const LevelsData pack = SmallPack();
    app::SeedStartLevel(pack, {1, "Valve_01"});
    EXPECT_EQ(Preferences::GetInt("current_level"), 1);
    // Place 1 has no levels before it, so the seed has no tutorial to mark. The first-segment flag
    // stays unset as well, while the seed for level 3 above sets it.
    EXPECT_FALSE(Preferences::HasKey("was_first_segment_completed"));
    EXPECT_FALSE(Preferences::HasKey("was_valve_tutorial_completed"));

    // These values stand for a player's progress, written over the first seed in the same store.
    // With 5 runs already counted, the second seed must not put the counter back to the 1 a fresh
    // store gets.
    Preferences::SetInt("current_level", 9);
    Preferences::SetInt("app.runs", 5);
    Preferences::SetInt("money_amount", 340);
    app::SeedStartLevel(pack, {2, "Pin_01"});
    EXPECT_EQ(Preferences::GetInt("current_level"), 2) << "the asked level replaces the stored one";
    EXPECT_EQ(Preferences::GetInt("app.runs"), 5);
    EXPECT_EQ(Preferences::GetInt("money_amount"), 340);
}

// The runner as a child process over a data folder of the test's own.
class StartLevelRun : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // folders. Removing the folder first clears what an earlier process with the same id may have
    // left.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_start_level_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game through the shell and waits for it. The data folder is the same for each call
    // within a test, so a second run sees what the first one stored, while trace and log are kept
    // apart by name. Returns the exit code, or -1 when the command did not exit normally.
    int Run(const std::string& name, const std::string& arguments) {
        const std::string command = std::string(GAME_APP_PATH) + " --headless --data-dir " + (dir / "data").string() +
                                    " --trace " + (dir / (name + ".trace")).string() + " --screenshot-dir " +
                                    (dir / "shots").string() + " --seed 5 " + arguments + " > " +
                                    (dir / (name + ".log")).string() + " 2>&1";
        // std::system gives a wait status, not an exit code, so it has to be unpacked before it
        // can be compared with values such as 2.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads the file anew on each call, and gives an empty string when it cannot be opened.
    std::string Log(const std::string& name) {
        std::ifstream in(dir / (name + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path file = dir / (name + ".txt");
        // The unnamed stream is closed at the end of this statement, so the script is fully
        // written before a run opens it.
        std::ofstream(file) << text;
        return file;
    }

    fs::path dir;
};

TEST_F(StartLevelRun, AValueThatNamesNoLevelOfThePackExitsWithTwoAndSaysWhy) {
    struct Case {
        const char* value;
        const char* says;
    };
    // "0" is already turned down by the command line, while the other three are refused against
    // the pack. "1.5" is not a whole number, so it is looked up as an id and fails with the id
    // message.
    for (const Case& c : {Case{"0", "bad start level"}, Case{"100000", "the pack has levels 1 to"},
                          Case{"Nope_01", "no level with that id"}, Case{"1.5", "no level with that id"}}) {
        // Each case reuses the name "bad", and the shell's redirection empties the log first, so
        // the text found below comes from this case's run.
        EXPECT_EQ(Run("bad", std::string("--frames 5 --start-level ") + c.value), 2) << c.value;
        EXPECT_NE(Log("bad").find(c.says), std::string::npos) << c.value << ": " << Log("bad");
        EXPECT_EQ(play_trace::StoredInt(dir / "data", "current_level"), -1) << "nothing is seeded for " << c.value;
    }
}

TEST_F(StartLevelRun, ASeededFolderOpensOnTheMenuAndPlaysTheLevelAndALaterSeedReplacesOnlyTheLevel) {
    // The first run meets the consent window, so the script accepts it before it waits for the
    // menu and starts the level.
    const fs::path play = Script("play",
                                 "wait AcceptButton 10\ntap AcceptButton\nwait TapToPlay 15\ntap Play\n"
                                 "sleep 2\nquit\n");
    ASSERT_EQ(Run("run1", "--start-level Bathroom_04 --play " + play.string()), 0) << Log("run1");
    const auto road1 = play_trace::Road(play_trace::ReadLines(dir / "run1.trace"));
    // Other entries may stand between these, as only their order is checked. Bathroom_04 is given
    // as an id and shows up as place 4.
    EXPECT_TRUE(play_trace::IsSubsequence(road1, {"state rc", "state main", "state gameplay", "level_start 4"}))
        << testing::PrintToString(road1);
    // The subsequence check alone would still pass if level 1 had been started on the way to level
    // 4.
    EXPECT_EQ(std::count(road1.begin(), road1.end(), "level_start 1"), 0) << testing::PrintToString(road1);
    EXPECT_EQ(play_trace::StoredInt(dir / "data", "cons"), 1);

    // This script has no accept step: the consent stored by the first run must be enough to reach
    // the menu.
    const fs::path menu = Script("menu", "wait TapToPlay 15\nquit\n");
    ASSERT_EQ(Run("run2", "--start-level 2 --play " + menu.string()), 0) << Log("run2");
    const auto trace2 = play_trace::ReadLines(dir / "run2.trace");
    const auto road2 = play_trace::Road(trace2);
    ASSERT_GE(road2.size(), 2u);
    EXPECT_EQ(road2[1], "state main") << "consent is kept: no window, the menu";
    const auto points1 = play_trace::Checkpoints(play_trace::ReadLines(dir / "run1.trace"));
    const auto points2 = play_trace::Checkpoints(trace2);
    ASSERT_FALSE(points1.empty());
    ASSERT_FALSE(points2.empty());
    // Searching back from position 0 makes this a prefix test, and the space after the 2 keeps a
    // level such as 20 from matching.
    EXPECT_EQ(points2.front().rfind("checkpoint level=2 ", 0), 0u) << points2.front();
    // The balances run 1 left: the level is the only thing the seed replaced.
    EXPECT_EQ(points2.front().substr(points2.front().find(" money=")),
              points1.back().substr(points1.back().find(" money=")));
    // The first seed writes 1 into the fresh store and each of the two runs adds one, which makes
    // 3. Had the second seed reset the counter, it would end at 2.
    EXPECT_EQ(play_trace::StoredInt(dir / "data", "app.runs"), 3) << "the seed keeps the runs counted";
}

}  // namespace
