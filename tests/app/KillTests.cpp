// The runner killed (SIGKILL, no chance to close anything) at points read from its trace while it plays
// the first run's road, then started again over the same data folder: the store opens as it is (not moved
// aside as damaged), holds every value the trace reported before the kill, and the restarted game reaches
// the menu and wins the level that was interrupted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/PlayTrace.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace play_trace;

// A run of the game runner as a child process we hold the pid of.
class GameProcess {
public:
    GameProcess(const fs::path& play, const fs::path& dataDir, const fs::path& trace, const fs::path& log) {
        std::vector<std::string> args = {GAME_APP_PATH,    "--headless", "--play",       play.string(), "--data-dir",
                                         dataDir.string(), "--trace",    trace.string(), "--seed",      "5"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (Running()) Kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running() const { return pid_ > 0 && !exited_; }

    // The exit status once the child ended by itself, -1 while it runs or when it ended by a signal.
    int Poll() {
        if (!Running()) return status_;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) Reap(status);
        return status_;
    }
    int Wait() {
        if (!Running()) return status_;
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_) Reap(status);
        return status_;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }

private:
    void Reap(int status) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

// Blocks (on changes of the trace's folder, not a timer) until the trace holds what `reached` looks for,
// the child ends, or a wall-clock bound passes; true when it came.
bool WaitForTrace(GameProcess& game, const fs::path& trace,
                  const std::function<bool(const std::vector<std::string>&)>& reached) {
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(watch, trace.parent_path().c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool found = false;
    while (std::chrono::steady_clock::now() < bound) {
        if ((found = reached(ReadLines(trace)))) break;
        game.Poll();
        if (!game.Running()) break;
        pollfd fd{watch, POLLIN, 0};
        if (::poll(&fd, 1, 50) > 0) {
            char events[4096];
            while (::read(watch, events, sizeof events) > 0) {
            }
        }
    }
    ::close(watch);
    return found;
}

// The value of `name=` in a checkpoint line.
int Field(const std::string& checkpoint, const std::string& name) {
    const auto at = checkpoint.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::stoi(checkpoint.substr(at + name.size() + 2));
}

struct KillPoint {
    const char* name;
    const char* line;  // the trace line after which the runner is killed
    int occurrence;    // which of its occurrences (1: the first)
    int after;         // how many trace lines later (1: the checkpoint that follows it)
};

class KillTest : public ::testing::TestWithParam<KillPoint> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_kill_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir / "traces");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Log(const std::string& name) {
        std::ifstream in(dir / (name + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Trace(const std::string& name) { return dir / "traces" / (name + ".trace"); }

    fs::path dir;
};

// The restart: the menu (after the consent a run may still owe), then the stored level won by its valve.
std::string ResumeScript(bool consentOwed) {
    std::string script;
    if (consentOwed) script += "wait AcceptButton 10\ntap AcceptButton\n";
    script +=
        "wait TapToPlay 20\nsleep 0.5\ntap Play\nwait Valve 10\nsleep 0.5\ntap Valve\nwait Continue 10\n"
        "sleep 0.5\ntap Continue\nwait ResultWin 10\nsleep 1\nquit\n";
    return script;
}

TEST_P(KillTest, TheRestartedRunFindsEveryReportedValueAndWinsTheInterruptedLevel) {
    const KillPoint& point = GetParam();
    const fs::path data = dir / "data";
    const fs::path first = fs::path(GAME_SOURCE_DIR) / "app" / "play" / "FirstRun.txt";
    {
        GameProcess game(first, data, Trace("killed"), dir / "killed.log");
        ASSERT_TRUE(game.Started());
        const bool found = WaitForTrace(game, Trace("killed"), [&](const std::vector<std::string>& lines) {
            int seen = 0;
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == point.line && ++seen == point.occurrence)
                    return i + static_cast<size_t>(point.after) < lines.size();
            return false;
        });
        ASSERT_TRUE(found) << "the road never reached " << point.line << "\n" << Log("killed");
        game.Kill();
    }
    const auto killed = ReadLines(Trace("killed"));
    const auto reported = Checkpoints(killed);
    ASSERT_FALSE(reported.empty());
    const std::string last = reported.back();
    const int level = Field(last, "level");
    ASSERT_GE(level, 1) << last;

    const bool consentOwed = std::find(killed.begin(), killed.end(), "state rc") == killed.end();
    { std::ofstream(dir / "Resume.txt") << ResumeScript(consentOwed); }
    GameProcess again(dir / "Resume.txt", data, Trace("restarted"), dir / "restarted.log");
    ASSERT_TRUE(again.Started());
    ASSERT_EQ(again.Wait(), 0) << Log("restarted") << testing::PrintToString(killed);

    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
            << "the store was moved aside: " << entry.path();
    EXPECT_EQ(Log("restarted").find("damaged"), std::string::npos) << Log("restarted");

    const auto restarted = ReadLines(Trace("restarted"));
    const auto points = Checkpoints(restarted);
    ASSERT_FALSE(points.empty());
    // The kill lands a little after the line it waited for, so the store may hold a later point of the
    // road than the trace's last line; it may never hold less (this road only earns).
    const std::string& resumed = points.front();
    EXPECT_GE(Field(resumed, "level"), level) << resumed << " after " << last;
    EXPECT_LE(Field(resumed, "level"), level + 1) << resumed << " after " << last;
    EXPECT_GE(Field(resumed, "money"), Field(last, "money")) << resumed << " after " << last;
    EXPECT_GE(Field(resumed, "keys"), Field(last, "keys")) << resumed << " after " << last;
    const int interrupted = Field(resumed, "level");
    EXPECT_TRUE(
        IsSubsequence(Road(restarted), {"state main", "state gameplay", "level_start " + std::to_string(interrupted),
                                        "level_finish Complete", "state win"}))
        << testing::PrintToString(restarted);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KillTest,
                         ::testing::Values(KillPoint{"MidLevel", "level_start 1", 1, 0},
                                           KillPoint{"ResultPayout", "state win", 1, 0},
                                           KillPoint{"MetaChain", "state single_chest", 1, 0},
                                           KillPoint{"AfterCheckpoint", "level_finish Complete", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
