// The meta chain played by the real runner as a child process, on a fresh folder seeded at level 7:
// level 7's result leads back to the menu, level 8 (two segments) goes through its result, a chest,
// the three-item shop and the roulette back to the menu. The trace tells the road and the balances
// at each state; the store must hold what the last one reported.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/PlayScript.h"
#include "tests/app/PlayTrace.h"

namespace {

namespace fs = std::filesystem;
using namespace play_trace;

// "checkpoint level=9 money=120 keys=1" as its three numbers by name.
std::map<std::string, int> Values(const std::string& checkpoint) {
    std::map<std::string, int> values;
    std::istringstream words(checkpoint.substr(checkpoint.find(' ') + 1));
    for (std::string word; words >> word;)
        if (const size_t eq = word.find('='); eq != std::string::npos)
            values[word.substr(0, eq)] = std::stoi(word.substr(eq + 1));
    return values;
}

// The checkpoint written right after the first "state <alias>" line at or after `from`.
std::map<std::string, int> AtState(const std::vector<std::string>& trace, const std::string& alias, size_t from = 0) {
    for (size_t i = from; i + 1 < trace.size(); ++i)
        if (trace[i] == "state " + alias && trace[i + 1].rfind("checkpoint ", 0) == 0) return Values(trace[i + 1]);
    return {};
}

TEST(MetaRunScript, ADragGoesByAnOffsetOrToANamedObject) {
    std::string error;
    EXPECT_TRUE(app::PlayScript::Parse("drag Hose 0 -200 0.5\n", &error)) << error;
    EXPECT_TRUE(app::PlayScript::Parse("drag Hose_grab Target_socket\n", &error)) << error;
    EXPECT_TRUE(app::PlayScript::Parse("drag Hose_grab Target_socket 0.4\n", &error)) << error;
    for (const char* bad : {"drag Hose\n", "drag Hose 10\n"}) {
        EXPECT_FALSE(app::PlayScript::Parse(bad, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

class MetaRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_meta_run_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Play() {
        const fs::path play = fs::path(GAME_SOURCE_DIR) / "app" / "play" / "MetaRun.txt";
        const std::string command = std::string(GAME_APP_PATH) + " --headless --start-level 7 --play " + play.string() +
                                    " --data-dir " + (dir / "data").string() + " --trace " +
                                    (dir / "run.trace").string() + " --screenshot-dir " + (dir / "shots").string() +
                                    " --seed 5 > " + (dir / "run.log").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() {
        std::ifstream in(dir / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Shot(const std::string& label) {
        const fs::path file = dir / "shots" / (label + ".png");
        return fs::exists(file) && fs::file_size(file) > 1000;
    }

    fs::path dir;
};

TEST_F(MetaRunTest, ATwoSegmentLevelGoesThroughAChestTheShopAndTheRouletteBackToTheMenu) {
    ASSERT_EQ(Play(), 0) << Log();
    const auto trace = ReadLines(dir / "run.trace");
    const auto road = Road(trace);
    EXPECT_TRUE(
        IsSubsequence(road, {"state rc", "state main", "state gameplay", "level_start 7", "level_finish Complete",
                             "state win", "state main", "state gameplay", "level_start 8", "level_finish Complete",
                             "state win", "state single_chest", "state item_store", "state roulette", "state main"}))
        << testing::PrintToString(road);
    ASSERT_FALSE(road.empty());
    EXPECT_EQ(road.back(), "state main");
    // The roulette waits for level 8's result: neither the start nor level 7 leads to it.
    const auto firstRoulette = std::find(road.begin(), road.end(), "state roulette");
    EXPECT_GT(firstRoulette - road.begin(), std::find(road.begin(), road.end(), "level_start 8") - road.begin());
    EXPECT_EQ(std::count(road.begin(), road.end(), "state roulette"), 1);
    for (const char* shot :
         {"consent", "menu", "level7", "result7", "menu8", "segment1", "outcome1", "segment2", "outcome2", "result",
          "chest", "shop", "shop_unlock", "shop_after", "roulette", "roulette_win", "menu_end"})
        EXPECT_TRUE(Shot(shot)) << shot;

    // The slot taken in the shop is paid for; the spin pays coins or a skin, never takes.
    const size_t level8 = std::find(trace.begin(), trace.end(), "level_start 8") - trace.begin();
    const auto shop = AtState(trace, "item_store", level8);
    const auto roulette = AtState(trace, "roulette", level8);
    const auto menu = AtState(trace, "main", level8);
    ASSERT_FALSE(shop.empty() || roulette.empty() || menu.empty()) << testing::PrintToString(trace);
    EXPECT_LT(roulette.at("money"), shop.at("money"));
    EXPECT_GE(menu.at("money"), roulette.at("money"));
    // Every slot drew from a list the rewards pool holds, none fell back to coins.
    EXPECT_EQ(Log().find("the rewards pool has no list"), std::string::npos) << Log();

    // The store holds what the run last reported.
    const auto points = Checkpoints(trace);
    ASSERT_FALSE(points.empty());
    const auto last = Values(points.back());
    EXPECT_EQ(last.at("level"), 9) << points.back();
    EXPECT_EQ(last.at("level"), StoredInt(dir / "data", "current_level"));
    EXPECT_EQ(last.at("money"), StoredInt(dir / "data", "money_amount")) << points.back();
    EXPECT_EQ(last.at("keys"), StoredInt(dir / "data", "current_keys_count")) << points.back();
    EXPECT_EQ(StoredInt(dir / "data", "spins_count"), 1);
}

}  // namespace
