// The game played as a player would, by the real runner as a child process on a fresh data folder,
// driven only by taps on objects found by name: run 1 answers the consent window and wins the first
// level by its valve, through the result into the meta chain; run 2 opens on the menu without the
// window and plays the second level. The trace and the store tell what each run reached.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/prefs/SqlitePreferencesBackend.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines starting with "state " or "level_", in order.
std::vector<std::string> Road(const std::vector<std::string>& trace) {
    std::vector<std::string> road;
    for (const auto& line : trace)
        if (line.rfind("state ", 0) == 0 || line.rfind("level_", 0) == 0) road.push_back(line);
    return road;
}

bool IsSubsequence(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    auto it = whole.begin();
    for (const auto& p : part) {
        it = std::find(it, whole.end(), p);
        if (it == whole.end()) return false;
        ++it;
    }
    return true;
}

int StoredInt(const fs::path& dataDir, const std::string& key) {
    engine::platform::SqlitePreferencesBackend store(dataDir.string());
    const auto value = store.Get(key);
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : -1;
}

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
        const std::string command = std::string(GAME_APP_PATH) + " --headless --play " + play.string() +
                                    " --data-dir " + (dir / "data").string() + " --trace " +
                                    (dir / (name + ".trace")).string() + " --screenshot-dir " +
                                    (dir / "shots").string() + " --seed 5 > " + (dir / (name + ".log")).string() +
                                    " 2>&1";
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

TEST_F(ScriptedPlayTest, FirstRunAsksConsentAndPlaysTheFirstLevelThenTheSecondRunOpensOnTheMenu) {
    const int first = Play("run1", "FirstRun.txt");
    ASSERT_EQ(first, 0) << Log("run1");
    const auto trace1 = ReadLines(dir / "run1.trace");
    EXPECT_TRUE(IsSubsequence(Road(trace1), {"state rc", "state gameplay", "level_start 1", "level_finish Complete",
                                             "state win", "state single_chest"}))
        << testing::PrintToString(trace1);
    for (const char* shot : {"consent", "level", "outcome", "result", "chest"}) EXPECT_TRUE(Shot(shot)) << shot;
    EXPECT_EQ(StoredInt(dir / "data", "cons"), 1);

    const int second = Play("run2", "SecondRun.txt");
    ASSERT_EQ(second, 0) << Log("run2");
    const auto road2 = Road(ReadLines(dir / "run2.trace"));
    ASSERT_GE(road2.size(), 2u);
    // The flow starts only once consent is settled: "rc" with no tap on the window means none was asked.
    EXPECT_EQ(road2[0], "state rc");
    EXPECT_EQ(road2[1], "state main") << "a later run opens on the menu";
    EXPECT_TRUE(IsSubsequence(road2, {"state gameplay", "level_start 2", "level_finish Complete", "state win"}))
        << testing::PrintToString(road2);
    for (const char* shot : {"menu", "level2", "result2"}) EXPECT_TRUE(Shot(shot)) << shot;
    EXPECT_EQ(StoredInt(dir / "data", "app.runs"), 2);
    EXPECT_EQ(StoredInt(dir / "data", "cons"), 1);
}

}  // namespace
