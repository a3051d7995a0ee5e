// The roulette opened headless through its showcase scene under a seeded wheel: PNGs before the first
// spin, at D + 1 s of each spin and after closing, driven by scripted taps on the free spin, the popup's
// continue, the rewarded spin and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/render/backend/RgbaImage.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::render::backend::RgbaImage;

// Screen 540x960; taps in bottom-left pixels, shots read top-down.
constexpr int SpinX = 270, SpinY = 150, ContinueX = 270, ContinueY = 280, CloseX = 64, CloseY = 896;

// A channel passes when it differs by at most 23, so 0x27 (39) accepts 16 to 62. Alpha is not
// compared.
bool IsColour(engine::Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

TEST(RouletteShowcase, FreeSpinContinueRewardedSpinAndCloseByTouch) {
    const test_support::TempDir scratch("roulette_showcase");
    const fs::path& dir = scratch.Dir();
    std::ostringstream taps;
    // Each entry becomes a press and a release 0.05 s later, so the first gives "1.2 down 270 150"
    // and "1.25 up 270 150".
    for (const auto& [at, x, y] : std::vector<std::tuple<double, int, int>>{{1.2, SpinX, SpinY},
                                                                            {6.6, ContinueX, ContinueY},
                                                                            {7.4, SpinX, SpinY},
                                                                            {12.8, ContinueX, ContinueY},
                                                                            {13.8, CloseX, CloseY}})
        taps << at << " down " << x << ' ' << y << '\n' << at + 0.05 << " up " << x << ' ' << y << '\n';
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the runner reads it.
    std::ofstream(dir / "taps.txt") << taps.str();
    // These must match the --screenshot-at list below, because the file names are rebuilt from
    // them. 6.2 and 12.6 fall just before the continue taps at 6.6 and 12.8, while each popup is
    // still up.
    const std::vector<double> times{1.0, 6.2, 12.6, 14.5};

    engine::CaptureLog log;
    ASSERT_EQ(app::RunnerMain({"--headless", "--scene", "Blueprints/Dev/MetaShowcase_Roulette", "--seconds", "15",
                               "--screenshot-at", "1,6.2,12.6,14.5", "--screenshot-dir", dir.string(), "--data-dir",
                               (dir / "data").string(), "--script", (dir / "taps.txt").string()}),
              app::kExitOk);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(log->Messages(engine::LogLevel::Error));
    const auto infos = log->Messages(engine::LogLevel::Info);
    // Whole lines are compared, and two are expected: one popup for each spin.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Showcase: 'Unlock' opens with 'unlock_by_roulette'."), 2);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& line) {
        // rfind with position 0 tests for a prefix, which leaves the time at the end of the line
        // out of the comparison.
        return line.rfind("Showcase: 'Roulette' hides with 'close' after 2 spins at ", 0) == 0;
    })) << testing::PrintToString(infos);

    std::vector<RgbaImage> shots;
    for (double t : times) {
        auto shot = RgbaImage::LoadPng(app::ScreenshotPath(dir.string(), t));
        // Stopping here protects the dereference below and keeps the indices of shots in step with
        // times.
        ASSERT_TRUE(shot) << t;
        shots.push_back(*shot);
    }
    // Taps count y from the bottom and images from the top, so the button at 150 is read at row
    // 810.
    EXPECT_TRUE(IsColour(shots[0].At(SpinX, 960 - SpinY), 0x27, 0xAE, 0x60)) << "the free spin is offered";
    EXPECT_TRUE(IsColour(shots[1].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the win's popup";
    EXPECT_TRUE(IsColour(shots[2].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the rewarded spin's popup";
    EXPECT_FALSE(IsColour(shots[3].At(SpinX, 960 - SpinY), 0x8E, 0x44, 0xAD)) << "the screen is gone";
}

}  // namespace
