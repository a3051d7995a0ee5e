// The kit main menu opened headless through the showcase with a progress map and a three-page
// horizontal scroll: a scripted flick turns a page, a scripted tap on play reaches the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/render/backend/RgbaImage.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::render::backend::RgbaImage;

// Bottom-left pixels on a 540x960 screen: the scroll's row, the play button.
constexpr int RowY = 540;
constexpr int PlayX = 270, PlayY = 300;

TEST(MainMenuShowcase, AFlickTurnsAPageAndPlayReachesTheSettings) {
    const test_support::TempDir scratch("ui_main_menu");
    const fs::path& dir = scratch.Dir();
    {
        std::ofstream script(dir / "script.txt");
        script << "0.60 down 420 " << RowY << "\n0.65 move 340 " << RowY << "\n0.70 move 260 " << RowY
               << "\n0.75 up 240 " << RowY << "\n1.50 down " << PlayX << ' ' << PlayY << "\n1.55 up " << PlayX << ' '
               << PlayY << '\n';
    }
    const std::vector<double> times{0.5, 0.72, 1.3, 1.52};
    std::string at;
    for (double t : times) at += (at.empty() ? "" : ",") + std::to_string(t);
    engine::CaptureLog log;
    ASSERT_EQ(app::RunnerMain({"--headless", "--scene", "Blueprints/Dev/UiShowcase_MainMenu", "--seconds", "2",
                               "--screenshot-at", at, "--screenshot-dir", dir.string(), "--data-dir",
                               (dir / "data").string(), "--script", (dir / "script.txt").string()}),
              app::kExitOk);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << testing::PrintToString(log->Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log->Contains("Showcase: play clicked (1)."));
    std::vector<RgbaImage> shots;
    for (double t : times) {
        auto shot = RgbaImage::LoadPng(app::ScreenshotPath(dir.string(), t));
        ASSERT_TRUE(shot) << t;
        shots.push_back(*shot);
    }
    // The row moved under the finger and settled on another page.
    EXPECT_NE(shots[0].rgba, shots[1].rgba);
    EXPECT_NE(shots[0].rgba, shots[2].rgba);
}

}  // namespace
