// The game played as a player would, by the real runner as a child process on a fresh data folder,
// driven only by taps on objects found by name: run 1 answers the consent window and wins the first
// level by its valve, through the result and the meta chain to the menu and the second level, back to
// the menu; run 2 opens on the menu without the window where run 1 left and plays the third level.
// The trace and the store tell what each run reached.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/PlayTrace.h"

namespace {

namespace fs = std::filesystem;

using namespace play_trace;

class ScriptedPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_scripted_play_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game on the play script app/play/`script`; the exit status.
    int Play(const std::string& name, const std::string& script) {
        const fs::path play = fs::path(GAME_SOURCE_DIR) / "app" / "play" / script;
        const std::string command =
            std::string(GAME_APP_PATH) + " --headless --play " + play.string() + " --data-dir " +
            (dir / "data").string() + " --trace " + (dir / (name + ".trace")).string() + " --screenshot-dir " +
            (dir / "shots").string() + " --seed 5 > " + (dir / (name + ".log")).string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log(const std::string& name) {
        std::ifstream in(dir / (name + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Shot(const std::string& label) { return fs::file_size(dir / "shots" / (label + ".png")) > 1000; }

    fs::path dir;
};

TEST_F(ScriptedPlayTest, FirstRunAsksConsentAndPlaysTwoLevelsThenTheSecondRunOpensOnTheMenuWhereItLeft) {
    const int first = Play("run1", "FirstRun.txt");
    ASSERT_EQ(first, 0) << Log("run1");
    const auto trace1 = ReadLines(dir / "run1.trace");
    EXPECT_TRUE(
        IsSubsequence(Road(trace1), {"state rc", "state gameplay", "level_start 1", "level_finish Complete",
                                     "state win", "state single_chest", "state main", "state gameplay", "level_start 2",
                                     "level_finish Complete", "state win", "state single_chest", "state main"}))
        << testing::PrintToString(trace1);
    for (const char* shot :
         {"consent", "level", "outcome", "result", "chest", "menu", "level2", "result2", "chest2", "menu_end"})
        EXPECT_TRUE(Shot(shot)) << shot;
    EXPECT_EQ(StoredInt(dir / "data", "cons"), 1);
    const auto points1 = Checkpoints(trace1);
    ASSERT_FALSE(points1.empty());
    EXPECT_EQ(points1.back().rfind("checkpoint level=3 ", 0), 0u) << points1.back();
    const auto inventory = Stored(dir / "data", "inventory_items");
    ASSERT_TRUE(inventory.has_value());

    const int second = Play("run2", "SecondRun.txt");
    ASSERT_EQ(second, 0) << Log("run2");
    const auto trace2 = ReadLines(dir / "run2.trace");
    const auto road2 = Road(trace2);
    ASSERT_GE(road2.size(), 2u);
    // The flow starts only once consent is settled: "rc" with no tap on the window means none was asked.
    EXPECT_EQ(road2[0], "state rc");
    EXPECT_EQ(road2[1], "state main") << "a later run opens on the menu";
    const auto points2 = Checkpoints(trace2);
    ASSERT_FALSE(points2.empty());
    EXPECT_EQ(points2.front(), points1.back()) << "the stored level and balances run 1 reported";
    EXPECT_TRUE(IsSubsequence(road2, {"state gameplay", "level_start 3", "level_finish Complete", "state win"}))
        << testing::PrintToString(road2);
    for (const char* shot : {"menu2", "level3", "result3"}) EXPECT_TRUE(Shot(shot)) << shot;
    EXPECT_EQ(StoredInt(dir / "data", "app.runs"), 2);
    EXPECT_EQ(StoredInt(dir / "data", "cons"), 1);
    EXPECT_EQ(Stored(dir / "data", "inventory_items"), inventory) << "the inventory as run 1 left it";
}

}  // namespace
