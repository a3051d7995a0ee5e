// The loader, "Message" and "NoInternet" opened headless through the showcase: their PNGs, and a
// scripted tap on continue or retry that closes the popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/render/backend/RgbaImage.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::render::backend::RgbaImage;

bool Near(Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

struct Tap {
    double at;
    int x, y;  // bottom-left pixels
};

// Runs the showcase scene of `item` with the taps, photographing it at `times`.
std::vector<RgbaImage> RunShowcase(const std::string& item, const std::vector<double>& times,
                                   const std::vector<Tap>& taps = {}) {
    // The PNGs are read back into memory, so the folder goes with the call.
    const test_support::TempDir scratch("ui_showcase_" + item);
    const fs::path& dir = scratch.Dir();
    std::vector<std::string> args{"--headless",      "--scene",    "Blueprints/Dev/UiShowcase_" + item,
                                  "--screenshot-at", "",           "--screenshot-dir",
                                  dir.string(),      "--data-dir", (dir / "data").string()};
    std::string at;
    for (double t : times) at += (at.empty() ? "" : ",") + std::to_string(t);
    args[4] = at;
    if (!taps.empty()) {
        std::ofstream script(dir / "taps.txt");
        for (const Tap& tap : taps)
            script << tap.at << " down " << tap.x << ' ' << tap.y << '\n'
                   << tap.at + 0.05 << " up " << tap.x << ' ' << tap.y << '\n';
        args.push_back("--script");
        args.push_back((dir / "taps.txt").string());
    }
    engine::CaptureLog log;
    EXPECT_EQ(app::RunnerMain(args), app::kExitOk) << item;
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << item << ": " << testing::PrintToString(log->Messages(engine::LogLevel::Error));
    std::vector<RgbaImage> shots;
    for (double t : times) {
        auto shot = RgbaImage::LoadPng(app::ScreenshotPath(dir.string(), t));
        EXPECT_TRUE(shot) << item << " at " << t;
        if (shot) shots.push_back(*shot);
    }
    return shots;
}

TEST(UiShowcase, TheLoaderShowsTheSplashOverItsBackdrop) {
    const auto shots = RunShowcase("Loader", {0.5});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(Near(shots[0].At(10, 10), 0xF7, 0xB7, 0x33)) << "backdrop";
    EXPECT_TRUE(Near(shots[0].At(270, 430), 0x29, 0x80, 0xDB)) << "the splash picture";
}

TEST(UiShowcase, ATapOnThePopupsButtonClosesIt) {
    struct Case {
        const char* item;
        int buttonY;  // bottom-left pixels of the button's centre on a 540x960 screen
    };
    for (const Case& c : {Case{"Message", 378}, Case{"NoInternet", 358}}) {
        SCOPED_TRACE(c.item);
        const auto shots = RunShowcase(c.item, {0.5, 1.2}, {{0.6, 270, c.buttonY}});
        ASSERT_EQ(shots.size(), 2u);
        const Color32 panelBefore = shots[0].At(70, 480);
        EXPECT_TRUE(Near(panelBefore, 0xF4, 0xF1, 0xEA)) << "the panel is up";
        EXPECT_FALSE(Near(shots[1].At(70, 480), 0xF4, 0xF1, 0xEA)) << "the panel is gone after the tap";
        EXPECT_NE(shots[0].rgba, shots[1].rgba);
    }
}

TEST(UiShowcase, TheSettingsPopupTogglesMusicAndClosesBesideARewardedButton) {
    // Music toggle and close button centres on a 540x960 screen, bottom-left pixels.
    const auto shots = RunShowcase("Settings", {0.5, 1.0, 1.6}, {{0.6, 270, 600}, {1.2, 270, 262}});
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(Near(shots[0].At(100, 360), 0x3D, 0xA3, 0x5D)) << "music on";
    EXPECT_TRUE(Near(shots[1].At(100, 360), 0x8A, 0x8A, 0x8A)) << "music off after the tap";
    EXPECT_TRUE(Near(shots[0].At(100, 260), 0x3D, 0xA3, 0x5D)) << "vibration untouched";
    EXPECT_TRUE(Near(shots[1].At(100, 260), 0x3D, 0xA3, 0x5D));
    EXPECT_FALSE(Near(shots[2].At(60, 480), 0xF4, 0xF1, 0xEA)) << "the popup is gone after close";
    EXPECT_TRUE(Near(shots[2].At(40, 870), 0x27, 0xAE, 0x60)) << "the rewarded button stays";
}

}  // namespace
