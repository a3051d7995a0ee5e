// SIGTERM and SIGINT sent to a long headless run of the game: it ends after the frame in progress with
// exit 0, and its preferences store is closed cleanly (no journal left behind, as a kill would leave).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits for the child, at most `seconds` of real time: its exit code, -1 when a signal ended it,
// -2 when it still runs.
int WaitExit(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -2;
}

TEST(RunnerSignals, TermAndIntEndAHeadlessRunCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path dir =
            fs::temp_directory_path() / ("game_signal_" + std::to_string(signal) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Hours of frames; the first screenshot says the frame loop runs.
        std::vector<std::string> args = {
            GAME_APP_PATH,           "--headless",      "--frames", "100000000",        "--data-dir",
            (dir / "data").string(), "--screenshot-at", "0.5",      "--screenshot-dir", dir.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path log = dir / "log.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);

        const fs::path shot = dir / "shot_0.50s.png";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!fs::exists(shot) && std::chrono::steady_clock::now() < until && WaitExit(pid, 0.05) == -2) {
        }
        ASSERT_TRUE(fs::exists(shot)) << ReadAll(log);
        ::kill(pid, signal);
        const int rc = WaitExit(pid, 30.0);
        if (rc == -2) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        EXPECT_EQ(rc, 0) << ReadAll(log);
        EXPECT_NE(ReadAll(log).find("Stopped by a signal"), std::string::npos);
        EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
        EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db-wal")) << "the store was closed, not cut off";
        fs::remove_all(dir);
    }
}

}  // namespace
