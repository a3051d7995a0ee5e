// The game's screen flow run headless over placeholder screens: over one data folder the first run
// goes into the level and the second to the menu, whose play button, tapped by a script, enters the
// level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/render/backend/RgbaImage.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::render::backend::RgbaImage;

// Compares each channel on its own with a strict limit of 24 and ignores alpha. For a wanted green
// of 0x6B (107), values from 84 to 130 pass.
bool Near(Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}
// The placeholder "Ingame" and the kit menu's backgrounds.
bool IsIngame(Color32 c) {
    return Near(c, 0x2E, 0x6B, 0x3F);
}
// Cannot be true together with IsIngame: the two greens, 107 and 53, lie 54 apart, while two
// tolerances of 23 reach only 46. Red and blue alone would not tell the screens apart.
bool IsMenu(Color32 c) {
    return Near(c, 0x24, 0x35, 0x4A);
}

// Play button centre on a 540x960 screen, bottom-left pixels.
constexpr int PlayX = 270, PlayY = 300;

// What one run leaves for the assertions. The messages are held as strings here, so they can be
// read after the log capture has ended; `shot` stays empty if the PNG could not be loaded.
struct FlowRun {
    std::vector<std::string> infos;
    std::vector<std::string> errors;
    std::optional<RgbaImage> shot;  // at 2 s
    // Matches a fragment anywhere in an info line. Two calls joined by && may therefore be
    // satisfied by different lines, and errors are not searched.
    bool Logged(const std::string& text) const {
        return std::any_of(infos.begin(), infos.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    }
};

// Each run has its own folder under `dir`, so screenshots and scripts do not overwrite each other.
// The data folder comes from the caller, which is how successive runs can share state.
FlowRun RunFlow(const fs::path& dir, const std::string& name, const fs::path& data, bool tapPlay = false) {
    const fs::path shots = dir / name;
    fs::create_directories(shots);
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  "Blueprints/Dev/GameFlowShowcase",
                                  "--seconds",
                                  "2.5",
                                  "--screenshot-at",
                                  "2",
                                  "--screenshot-dir",
                                  shots.string(),
                                  "--data-dir",
                                  data.string()};
    // The finger goes down at 1.0 s and up at 1.05 s, leaving almost a second for the level to
    // appear before the screenshot at 2 s. The inner scope closes the stream, so the script is
    // fully on disk before the runner starts.
    if (tapPlay) {
        std::ofstream script(shots / "tap.txt");
        script << "1.0 down " << PlayX << ' ' << PlayY << "\n1.05 up " << PlayX << ' ' << PlayY << '\n';
        args.push_back("--script");
        args.push_back((shots / "tap.txt").string());
    }
    engine::CaptureLog log;
    EXPECT_EQ(app::RunnerMain(args), app::kExitOk) << name;
    FlowRun run{log->Messages(engine::LogLevel::Info), log->Messages(engine::LogLevel::Error), {}};
    // The time must equal the --screenshot-at value above, since the path is derived from it.
    run.shot = RgbaImage::LoadPng(app::ScreenshotPath(shots.string(), 2));
    return run;
}

// The runs depend on their order, because each starts from the data the earlier ones left. With a
// fresh folder the third run would count as a first run and would never show the menu it has to
// tap.
TEST(GameFlowShowcase, TheFirstRunPlaysTheSecondShowsTheMenuAndPlayEntersTheLevel) {
    const test_support::TempDir scratch("ui_game_flow");
    const fs::path& dir = scratch.Dir();
    const fs::path data = dir / "data";

    const FlowRun first = RunFlow(dir, "first", data);
    EXPECT_TRUE(first.errors.empty()) << testing::PrintToString(first.errors);
    EXPECT_TRUE(first.Logged("(rc) to") && first.Logged("('gameplay')"));
    EXPECT_TRUE(first.Logged("Showcase: level 0 starts."));
    EXPECT_FALSE(first.Logged("('main')"));
    // ASSERT rather than EXPECT: the next line dereferences the optional.
    ASSERT_TRUE(first.shot);
    EXPECT_TRUE(IsIngame(first.shot->At(20, 20))) << "the Ingame placeholder";

    const FlowRun second = RunFlow(dir, "second", data);
    EXPECT_TRUE(second.errors.empty()) << testing::PrintToString(second.errors);
    EXPECT_TRUE(second.Logged("('main')"));
    EXPECT_FALSE(second.Logged("('gameplay')"));
    ASSERT_TRUE(second.shot);
    EXPECT_TRUE(IsMenu(second.shot->At(20, 20))) << "the menu";

    const FlowRun third = RunFlow(dir, "tap", data, true);
    EXPECT_TRUE(third.errors.empty()) << testing::PrintToString(third.errors);
    EXPECT_TRUE(third.Logged("Showcase: menu fires 'to_gameplay'."));
    EXPECT_TRUE(third.Logged("(main) to") && third.Logged("('gameplay')"));
    EXPECT_TRUE(third.Logged("Showcase: level 0 starts."));
    ASSERT_TRUE(third.shot);
    EXPECT_TRUE(IsIngame(third.shot->At(20, 20))) << "the level's screen after the tap";
}

}  // namespace
