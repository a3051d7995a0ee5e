#pragma once
// Runs a showcase scene of the reward screens headless and in-process, with scripted taps, and hands
// back its PNGs (read back as images) and its info lines; pixel colours are compared with a tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/render/backend/RgbaImage.h"
#include "tests/support/TempDir.h"

namespace showcase {

namespace fs = std::filesystem;
using engine::Color32;
using engine::render::backend::RgbaImage;

inline bool Near(Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

// Somewhere on the shipped coin: its gold face, rim or raised star (warm yellows of the icon generator).
inline bool IsCoinGold(Color32 c) {
    return c.r >= 0xC0 && c.g >= 0x80 && c.g <= 0xE8 && c.b <= 0x70;
}

struct Tap {
    double at;
    int x, y;  // bottom-left pixels of a 540x960 screen
};

struct Run {
    std::vector<RgbaImage> shots;
    std::vector<std::string> infos;
    bool Said(const std::string& line) const { return std::find(infos.begin(), infos.end(), line) != infos.end(); }
    bool SaidStarting(const std::string& start) const {
        return std::any_of(infos.begin(), infos.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

inline Run RunShowcase(const std::string& scene, const std::vector<double>& times, const std::vector<Tap>& taps) {
    // The PNGs are read back into the run, so the folder goes with the call.
    const test_support::TempDir scratch("meta_showcase_" + scene);
    const fs::path& dir = scratch.Dir();
    // The preferences store opens once, in the data folder of the process's first run, and outlives
    // the run: each showcase gets its own (closed before its folder goes), so what one received (a
    // chest's prizes) is not in the next one's.
    struct FreshPreferences {
        FreshPreferences() { engine::platform::Preferences::SetBackend(nullptr); }
        ~FreshPreferences() { engine::platform::Preferences::SetBackend(nullptr); }
    } preferences;
    std::string at;
    for (double t : times) at += (at.empty() ? "" : ",") + std::to_string(t);
    std::ofstream script(dir / "taps.txt");
    for (const Tap& tap : taps)
        script << tap.at << " down " << tap.x << ' ' << tap.y << '\n'
               << tap.at + 0.05 << " up " << tap.x << ' ' << tap.y << '\n';
    script.close();
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  "Blueprints/Dev/" + scene,
                                  "--screenshot-at",
                                  at,
                                  "--screenshot-dir",
                                  dir.string(),
                                  "--data-dir",
                                  (dir / "data").string(),
                                  "--script",
                                  (dir / "taps.txt").string()};
    engine::CaptureLog log;
    EXPECT_EQ(app::RunnerMain(args), app::kExitOk) << scene;
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
        << scene << ": " << testing::PrintToString(log->Messages(engine::LogLevel::Error));
    Run run;
    run.infos = log->Messages(engine::LogLevel::Info);
    for (double t : times) {
        auto shot = RgbaImage::LoadPng(app::ScreenshotPath(dir.string(), t));
        EXPECT_TRUE(shot) << scene << " at " << t;
        if (shot) run.shots.push_back(*shot);
    }
    return run;
}

}  // namespace showcase
