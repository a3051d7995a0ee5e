// The runner: its flags, a headless run on a script, and a real window under a private X server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/base/Log.h"
#include "engine/render/backend/RgbaImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::render::backend::RgbaImage;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// runner opens it. A failed write is not reported here.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The margins leave room for blending at edges, and all three bounds are strict: (60, 200, 60)
// passes, while (100, 200, 60) fails on red. Alpha is ignored.
bool IsGreenish(Color32 c) {
    return c.g > 150 && c.r < 100 && c.b < 100;
}

TEST(RunnerOptions, ReadsEveryFlag) {
    const auto parsed = app::ParseRunnerArguments({"--headless", "--size", "720x1280", "--seconds", "2.5", "--script",
                                                   "s.txt", "--screenshot-at", "1.5,0.5", "--screenshot-dir", "shots",
                                                   "--data-dir", "data", "--seed", "-7", "--scene", "Screens/Main"});
    // Stops the test before the optional is dereferenced below, and prints the parser's own
    // message.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const app::RunnerOptions& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    // An unset optional, not zero, marks a flag that was not given. The parser relies on telling
    // the two apart, as giving both --frames and --seconds is refused in the next test.
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshotAt, (std::vector<double>{0.5, 1.5}));  // taken in time order
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.dataDir, "data");
    // The value starts with a dash like a flag does, yet must be taken as the seed's value.
    EXPECT_EQ(*o.seed, -7);
    EXPECT_EQ(o.scene, "Screens/Main");

    // An empty command line is valid. The scene tests below pass no --size and count on this
    // 540x960 for their centre point (270, 480).
    const auto defaults = app::ParseRunnerArguments({});
    ASSERT_TRUE(defaults.options);
    EXPECT_FALSE(defaults.options->headless);
    EXPECT_EQ(defaults.options->width, 540);
    EXPECT_EQ(defaults.options->height, 960);
}

TEST(Runner, BadArgumentsExitWithTwoAndSayWhy) {
    const test_support::TempDir scratch("game_runner_bad");
    const fs::path& dir = scratch.Dir();
    // Bytes that are no script: every line would be skipped.
    std::string noise;
    // Each line is 60 bytes and a newline. The other bytes run from 0x80 to 0xFF, for example i =
    // 1 gives 0x80 + 37 = 0xA5, so no digit, space or '#' can turn up and make a line readable by
    // chance.
    for (unsigned i = 0; i < 4096; ++i) noise += (i % 61 == 60) ? '\n' : static_cast<char>(0x80 + (i * 37) % 128);
    WriteFile(dir / "noise.txt", noise);
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12abc"},
        {"--seconds", "nan"},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "axb"},
        {"--seed", "99999999999"},
        {"--screenshot-at", "1,x"},
        {"--screenshot-at", ","},
        {"--frames", "1", "--seconds", "1"},
        {"--script", ""},
        {"--headless", "--frames", "1", "--script", (dir / "missing.txt").string()},
        {"--headless", "--frames", "1", "--scene", "Tests/Render/NoSuchScene"},
        {"--seconds", "1e300"},  // more frames than the counter holds
        {"--seconds", "1e18", "--dt", "0.001"},
        {"--screenshot-at", "1e300"},
        {"--headless", "--play", dir.string()},  // a directory reads as an empty script
        {"--headless", "--frames", "1", "--script", dir.string()},
        {"--headless", "--frames", "1", "--script", (dir / "noise.txt").string()},
    };
    for (const auto& args : cases) {
        engine::CaptureLog log;
        // The runner is called in this process, so its stderr is captured around that one call.
        // The capture is ended before the expectations, which keeps their failure output out of
        // it.
        testing::internal::CaptureStderr();
        const int rc = app::RunnerMain(args);
        const std::string err = testing::internal::GetCapturedStderr();
        // The first and last arguments name the failing case, so every entry in the table must
        // hold at least one argument.
        EXPECT_EQ(rc, app::kExitBadArguments) << args[0] << " " << args.back();
        EXPECT_FALSE(err.empty()) << args[0] << " " << args.back();
    }
}

TEST(Runner, SceneFixtureIsCleanContent) {
    engine::testing::World world;  // the content cache lives in the run's systems, freed with it
    const auto report = engine::content::ContentCheck::CheckFile((fs::path(GAME_SOURCE_DIR) / "content").string(),
                                                                 "Tests/Runner/RunnerScene");
    EXPECT_TRUE(report.IsClean()) << report.ToString();
}

TEST(Runner, HeadlessTwoTouchScriptWritesTheScreenshotsAtTheAskedTimes) {
    const test_support::TempDir scratch("game_runner_headless");
    const fs::path& dir = scratch.Dir();
    // Two taps on the toggle in the middle of the screen: off, then on again.
    WriteFile(dir / "taps.txt", "# two taps\n0.20 down 270 480\n0.25 up 270 480\n0.60 down 270 480\n0.65 up 270 480\n");
    engine::CaptureLog log;
    // Neither --frames nor --seconds is passed: the run has to end by itself, and still reach the
    // last screenshot at 0.8, after the final touch at 0.65.
    const int rc = app::RunnerMain({"--headless", "--scene", "Tests/Runner/RunnerScene", "--script",
                                    (dir / "taps.txt").string(), "--screenshot-at", "0.1,0.4,0.8", "--screenshot-dir",
                                    (dir / "shots").string(), "--data-dir", (dir / "data").string(), "--seed", "3"});
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    // These must match the --screenshot-at list above, because each file name is built from its
    // time.
    const std::vector<double> times{0.1, 0.4, 0.8};
    std::vector<bool> checked;
    for (double t : times) {
        const auto shot = RgbaImage::LoadPng(app::ScreenshotPath((dir / "shots").string(), t));
        ASSERT_TRUE(shot) << t;
        ASSERT_EQ(shot->width, 540);
        ASSERT_EQ(shot->height, 960);
        // The size was asserted first, so this point lies inside the picture.
        checked.push_back(IsGreenish(shot->At(270, 480)));
    }
    // The toggle starts on. The shot at 0.1 precedes both taps, 0.4 falls between the release at
    // 0.25 and the press at 0.60, and 0.8 follows the second release, so each tap must flip it
    // exactly once.
    EXPECT_EQ(checked, (std::vector<bool>{true, false, true}));
    // Only the asked times were photographed.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "shots")) ++files;
    EXPECT_EQ(files, 3u);
}

// A private X server on a free display; skipped when it cannot run here.
class XServer {
public:
    XServer() {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        std::string xvfb;
        // There is no break, so when both paths are executable the later one is used.
        for (const char* c : candidates)
            if (::access(c, X_OK) == 0) xvfb = c;
        if (xvfb.empty()) {
            why_ = "Xvfb is not installed (scripts/setup-deps.sh installs it)";
            return;
        }
        for (int display = 90; display < 190 && pid_ <= 0; ++display) {
            // Either trace counts as taken, even a lock left by a dead server; the number is
            // passed over and nothing is deleted.
            if (fs::exists("/tmp/.X" + std::to_string(display) + "-lock") ||
                fs::exists("/tmp/.X11-unix/X" + std::to_string(display)))
                continue;
            const std::string name = ":" + std::to_string(display);
            const pid_t pid = ::fork();
            // The child either becomes the server or leaves through _exit, which skips the
            // parent's exit handlers and buffered output. It must never return into the test.
            if (pid == 0) {
                ::execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "640x1024x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (pid < 0) break;
            // The server is up once its socket appears (an outside process: polled, bounded).
            for (int i = 0; i < 100; ++i) {
                // Up to 100 checks 50 ms apart give a display about five seconds to come up.
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) {
                    // Set only once the socket exists, so a positive pid_ means both that the
                    // server is usable and that the destructor must stop it.
                    pid_ = pid;
                    display_ = name;
                    return;
                }
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) break;  // died: try the next display
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (pid_ <= 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        }
        // Reached when fork fails or no display in 90 to 189 came up.
        why_ = "Xvfb could not be started";
    }
    ~XServer() {
        // The guard matters: kill with -1 would signal every process the user may signal. Waiting
        // afterwards reaps the child so no zombie stays.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Running() const { return pid_ > 0; }
    // Empty unless Running() is true.
    const std::string& Display() const { return display_; }
    const std::string& Why() const { return why_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string why_;
};

TEST(Runner, RealWindowUnderXvfbShowsTheScene) {
    XServer server;
    if (!server.Running()) GTEST_SKIP() << server.Why();
    const test_support::TempDir scratch("game_runner_window");
    const fs::path& dir = scratch.Dir();
    // The video driver libraries SDL loads and unloads leave blocks no leak report can name; the
    // child is not leak-checked (the headless run above is, in-process).
    const std::string command = "env -u SDL_VIDEODRIVER DISPLAY=" + server.Display() +
                                " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" + std::string(GAME_APP_PATH) +
                                "' --frames 5 --scene Tests/Runner/RunnerScene" +
                                " --screenshot-at 0 --screenshot-dir '" + dir.string() + "' --data-dir '" +
                                (dir / "data").string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    // Blocks until the game exits, so the log and the picture are complete when read below. The
    // result is a wait status, not an exit code.
    const int rc = std::system(command.c_str());
    std::ifstream logFile(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    // The exit code means something only after a normal exit, so WIFEXITED is tested first; a
    // crash by signal fails here too.
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << log;
    const auto shot = RgbaImage::LoadPng(app::ScreenshotPath(dir.string(), 0));
    ASSERT_TRUE(shot) << log;
    EXPECT_EQ(shot->width, 540);
    EXPECT_EQ(shot->height, 960);
    // Not blank: the background, the box and the checkmark are all there.
    std::set<uint32_t> colours;
    // Every eighth pixel both ways gives 68 x 120 = 8160 samples.
    for (int y = 0; y < shot->height; y += 8)
        for (int x = 0; x < shot->width; x += 8) {
            const Color32 c = shot->At(x, y);
            // Packs the channels into one key without alpha: (255, 0, 16) becomes 0xFF0010.
            colours.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
        }
    // A blank frame would yield a single colour.
    EXPECT_GE(colours.size(), 3u);
    // No script is given here, so the toggle is still in its starting, checked state.
    EXPECT_TRUE(IsGreenish(shot->At(270, 480)));
}

}  // namespace
