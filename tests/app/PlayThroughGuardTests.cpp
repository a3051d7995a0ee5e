// The shipped game played through the real runner (a child process on a fresh data folder), as a player
// meets it: on a level of every mechanic the HUD's restart-segment and home buttons react, and in the
// same play-through the level still takes the touches that miss the HUD (a valve, a pin, a hose). And
// the README's scripted road logs no error beyond the listed ones that other work is removing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/PlayTrace.h"

namespace {

namespace fs = std::filesystem;
using namespace play_trace;

class PlayThroughGuard : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_play_guard_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless on `play` over the data folder `data`; extra flags before it. The exit status.
    int Run(const std::string& name, const fs::path& play, const std::string& data, const std::string& extra = "") {
        const std::string command =
            std::string(GAME_APP_PATH) + " --headless " + extra + " --play " + play.string() + " --data-dir " +
            (dir / data).string() + " --trace " + (dir / (name + ".trace")).string() + " --screenshot-dir " +
            (dir / (name + "_shots")).string() + " --seed 5 > " + (dir / (name + ".log")).string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path path = dir / (name + ".play");
        std::ofstream(path) << text;
        return path;
    }
    std::string Log(const std::string& name) const {
        std::ifstream in(dir / (name + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Trace(const std::string& name) const { return ReadLines(dir / (name + ".trace")); }

    fs::path dir;
};

// The trace lines of the flow, the levels and the segments, in order.
std::vector<std::string> SegmentRoad(const std::vector<std::string>& trace) {
    std::vector<std::string> road;
    for (const auto& line : trace)
        if (line.rfind("state ", 0) == 0 || line.rfind("level_", 0) == 0 || line.rfind("segment_", 0) == 0)
            road.push_back(line);
    return road;
}

struct MechanicLevel {
    const char* mechanic;
    const char* levelId;
    const char* piece;  // an object of its first segment, there while it is played
    const char* touch;  // play-script lines that win the segment by touching the level; empty: none here
    bool roulette;      // the run opens on the roulette (offered from the eighth level on)
};

// One level of every mechanic of the pack.
const MechanicLevel kMechanicLevels[] = {
    {"valve", "Bathroom_01", "Valve", "tap Valve\n", false},
    {"pin", "Bathroom_04", "Pin", "tap Pin\n", false},
    {"hose", "Bathroom_05", "Hose_grab", "drag Hose_grab Target_socket 0.5\n", false},
    {"pump", "Bathroom_Pump_01", "ValveTop", "", true},
    {"converter", "Lab_02", "Valve", "", true},
    {"pet", "Bathroom_Pet_01", "Hose_grab", "", true},
    {"carts", "Dungeon_01", "ValveTop", "", true},
    {"sand", "Sand_01", "Sand", "", true},
    {"mud", "Mud_01", "Hose_grab", "", true},
};

TEST_F(PlayThroughGuard, TheHudsRestartAndHomeReactOnALevelOfEveryMechanicAndTheLevelStillTakesItsTouches) {
    for (const MechanicLevel& level : kMechanicLevels) {
        SCOPED_TRACE(level.mechanic);
        const std::string piece = level.piece;
        std::string text = "wait AcceptButton 10\ntap AcceptButton\n";
        if (level.roulette) text += "wait Close 15\ntap Close\n";
        text += "wait Play 15\ntap Play\n";
        // Home: the level is left for the menu, and played again from there.
        text += "wait " + piece + " 10\ntap Home\nwait Play 15\ntap Play\n";
        // Restart: the segment is reloaded behind the fade. The wait must find the new segment's piece,
        // not the old one still there while the fade covers the screen, for the touch to count.
        text += "wait " + piece + " 10\ntap RestartSegment\nwait " + piece + " 10\nshot restarted\n";
        if (*level.touch)
            text += std::string(level.touch) + "wait Continue 10\n";
        else
            text += "tap Home\nwait Play 15\n";
        text += "quit\n";
        const std::string name = level.mechanic;
        ASSERT_EQ(Run(name, Script(name, text), name + "_data", std::string("--start-level ") + level.levelId), 0)
            << Log(name);
        const auto road = SegmentRoad(Trace(name));
        std::vector<std::string> expected = {
            "state gameplay", "segment_start", "segment_finish Exit",   "state main",
            "state gameplay", "segment_start", "segment_finish Reload", "segment_start"};
        expected.push_back(*level.touch ? "segment_finish Complete" : "segment_finish Exit");
        if (!*level.touch) expected.push_back("state main");
        EXPECT_TRUE(IsSubsequence(road, expected)) << testing::PrintToString(road);
    }
}

// A touch the player could not make fails the script and says why: the outcome overlay covers the
// HUD's home button and the level's valve once the segment is won.
TEST_F(PlayThroughGuard, ATapOnSomethingCoveredFailsTheScriptWithTheReason) {
    for (const char* covered : {"Home", "Valve"}) {
        SCOPED_TRACE(covered);
        const std::string name = std::string("covered_") + covered;
        const std::string text =
            "wait AcceptButton 10\ntap AcceptButton\nwait Play 15\ntap Play\nwait Valve 10\n"
            "tap Valve\nwait Continue 10\ntap " +
            std::string(covered) + "\nquit\n";
        EXPECT_EQ(Run(name, Script(name, text), name + "_data", "--start-level Bathroom_01"), 4);
        EXPECT_NE(Log(name).find("Play script line 8: \"" + std::string(covered) +
                                 "\" cannot be touched: \"Segments\" lies over it"),
                  std::string::npos)
            << Log(name);
    }
}

// The error lines of a log, each without its time stamp and with the lines that continue it (those
// that open with no "[Level]").
std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(log);
    bool inError = false;
    for (std::string line; std::getline(in, line);) {
        if (const size_t at = line.find("[Error]"); at != std::string::npos) {
            errors.push_back(line.substr(at));
            inError = true;
        } else if (inError && !line.empty() && line[0] != '[') {
            errors.back() += "\n" + line;
        } else {
            inError = false;
        }
    }
    return errors;
}

// Error lines the shipped road prints today whose causes other work is removing; each entry is a text
// the line contains. Empty this list as those changes land.
const std::vector<std::string> kErrorsBeingRemoved = {};

bool IsBeingRemoved(const std::string& line) {
    for (const std::string& known : kErrorsBeingRemoved)
        if (line.find(known) != std::string::npos) return true;
    return false;
}

TEST_F(PlayThroughGuard, TheReadmesScriptedRoadLogsNoErrorBeyondTheListedOnes) {
    const fs::path plays = fs::path(GAME_SOURCE_DIR) / "app" / "play";
    struct RoadRun {
        const char* name;
        const char* script;
        const char* data;
        const char* extra;
    };
    const RoadRun runs[] = {{"first", "FirstRun.txt", "run", ""},
                            {"second", "SecondRun.txt", "run", ""},
                            {"meta", "MetaRun.txt", "meta", "--start-level 7"}};
    for (const RoadRun& run : runs) {
        SCOPED_TRACE(run.name);
        ASSERT_EQ(Run(run.name, plays / run.script, run.data, run.extra), 0) << Log(run.name);
        std::vector<std::string> unexpected;
        for (const std::string& line : ErrorLines(Log(run.name)))
            if (!IsBeingRemoved(line)) unexpected.push_back(line);
        EXPECT_TRUE(unexpected.empty()) << testing::PrintToString(unexpected);
    }
}

}  // namespace
