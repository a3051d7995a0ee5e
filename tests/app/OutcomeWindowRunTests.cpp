// The segment outcome window as the player meets it: the real runner plays a shipped level to a won
// segment, and at the outcome the test draws the frame again with parts of it switched off. The game
// camera has zoomed onto the room, so the window of the room's size shows the room unobstructed, its
// characters inside it, and the rest of the screen dimmed around it; for a Small and a Big room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "level/Characters/Character.h"
#include "screens/Gui/Ingame/InGameScreen.h"
#include "screens/Gui/Ingame/MasksHandler.h"

namespace {

namespace fs = std::filesystem;
constexpr int W = 540, H = 960;

// Runs `probe` inside the run, at the frame the play script's "outcome" screenshot is written.
class OutcomeProbe : public engine::ILogSink {
public:
    explicit OutcomeProbe(std::function<void()> probe) : probe(std::move(probe)) {}
    void Write(engine::LogLevel, const std::string& message) override {
        if (message.rfind("Screenshot outcome: ", 0) == 0) probe();
    }

private:
    std::function<void()> probe;
};

// A rectangle of picture pixels (rows from the top).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    PixelRect Inset(int by) const { return {left + by, top + by, right - by, bottom - by}; }
};

// What the outcome frame shows, measured against the same frame redrawn without a part.
struct OutcomeLook {
    bool probed = false;
    bool maskIsTheRoomsEntry = false;
    PixelRect window;
    int interior = 0, interiorAsRoom = 0;  // window pixels, and those the overlay leaves as the room drew them
    int outside = 0, outsideDimmed = 0;    // pixels well away from the window, and those the overlay changes
    int characterPixels = 0, characterPixelsInWindow = 0;
};

bool Same(const engine::render::backend::RgbaImage& a, const engine::render::backend::RgbaImage& b, int x, int y) {
    const auto p = a.At(x, y), q = b.At(x, y);
    return p.r == q.r && p.g == q.g && p.b == q.b;
}

OutcomeLook Measure(RoomMarker::RoomType roomType) {
    OutcomeLook look;
    auto screens = engine::scene::FindObjectsOfType<Sprocklet::Gui::InGameScreen>();
    if (screens.empty()) return look;
    auto* screen = screens.front();
    auto* masks = screen->GetSceneObject().GetComponent<MasksHandler>();
    auto* overlay = screen->segmentsRoot.Get();
    auto backend = engine::render::backend::RenderBackend::CreateOffscreen(W, H);
    if (!masks || !masks->CurrentMaskInfo() || !overlay || !backend) return look;
    look.probed = true;

    MasksHandler::WindowSizeInfo expected;
    masks->masksHandler.TryGetValue(roomType, expected);
    auto* mask = dynamic_cast<engine::ui::RectTransform*>(masks->CurrentMaskInfo()->maskTransform.Get());
    look.maskIsTheRoomsEntry = mask && expected.maskTransform.Get() == mask;
    if (!mask) return look;
    // Screen-space corners have their origin at the bottom left.
    const auto corners = mask->GetWorldCorners();
    look.window = {static_cast<int>(corners[0].x), H - static_cast<int>(corners[1].y), static_cast<int>(corners[2].x),
                   H - static_cast<int>(corners[0].y)};

    backend->DrawFrame();
    const auto shown = backend->ReadPixels();
    overlay->GetSceneObject().SetActive(false);
    backend->DrawFrame();
    const auto room = backend->ReadPixels();
    overlay->GetSceneObject().SetActive(true);

    // Inside the window's frame border, and clear of the window by more than the frame.
    const PixelRect interior = look.window.Inset(16);
    const PixelRect near = look.window.Inset(-24);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (interior.Contains(x, y)) {
                ++look.interior;
                look.interiorAsRoom += Same(shown, room, x, y);
            } else if (!near.Contains(x, y)) {
                ++look.outside;
                look.outsideDimmed += !Same(shown, room, x, y);
            }
        }

    std::vector<engine::render::Renderer*> characterRenderers;
    for (auto* character : engine::scene::FindObjectsOfType<Sprocklet::Characters::Character>())
        for (auto* renderer : character->GetComponentsInChildren<engine::render::Renderer>())
            if (renderer->IsEnabled()) characterRenderers.push_back(renderer);
    for (auto* renderer : characterRenderers) renderer->SetEnabled(false);
    backend->DrawFrame();
    const auto withoutCharacters = backend->ReadPixels();
    for (auto* renderer : characterRenderers) renderer->SetEnabled(true);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!Same(shown, withoutCharacters, x, y)) {
                ++look.characterPixels;
                look.characterPixelsInWindow += look.window.Contains(x, y);
            }
    return look;
}

class OutcomeWindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_outcome_window_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::platform::Preferences::SetBackend(nullptr);
        fs::remove_all(dir);
    }

    // Plays `level` on a fresh folder: its first segment won by `win`, measured at the outcome.
    OutcomeLook PlayToOutcome(const std::string& level, const std::string& piece, const std::string& win,
                              RoomMarker::RoomType roomType) {
        const fs::path script = dir / (level + ".play");
        std::ofstream(script) << "wait AcceptButton 10\ntap AcceptButton\nwait Play 15\ntap Play\nwait " << piece
                              << " 10\n"
                              << win << "\nwait Continue 10\nsleep 1\nshot outcome\nquit\n";
        OutcomeLook look;
        engine::platform::Preferences::SetBackend(nullptr);
        auto sink = std::make_shared<OutcomeProbe>([&] { look = Measure(roomType); });
        engine::Log::AddSink(sink);
        const int status = app::RunnerMain({"--headless", "--play", script.string(), "--start-level", level,
                                            "--data-dir", (dir / (level + "_data")).string(), "--screenshot-dir",
                                            (dir / "shots").string(), "--size", "540x960", "--seed", "5"});
        engine::Log::RemoveSink(sink);
        engine::platform::Preferences::SetBackend(nullptr);
        EXPECT_EQ(status, app::kExitOk);
        return look;
    }

    fs::path dir;
};

TEST_F(OutcomeWindowRunTest, TheWindowOfTheRoomsSizeShowsTheRoomAndItsCharactersWithTheScreenDimmedAroundIt) {
    struct Case {
        const char* level;
        const char* piece;
        const char* win;
        RoomMarker::RoomType roomType;
    };
    const Case cases[] = {
        {"Bathroom_01", "Valve", "tap Valve", RoomMarker::RoomType::Small},
        {"Bathroom_06", "ValveTop", "tap ValveTop", RoomMarker::RoomType::Big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const OutcomeLook look = PlayToOutcome(c.level, c.piece, c.win, c.roomType);
        ASSERT_TRUE(look.probed) << "no outcome window shown";
        EXPECT_TRUE(look.maskIsTheRoomsEntry) << "the window of another room size is shown";
        const std::string window = "window " + std::to_string(look.window.left) + "," +
                                   std::to_string(look.window.top) + " - " + std::to_string(look.window.right) + "," +
                                   std::to_string(look.window.bottom);
        ASSERT_GT(look.interior, 0) << window;
        // The emoji of the reaction may cover part of the room; nothing else in the window does.
        EXPECT_GE(look.interiorAsRoom, look.interior * 8 / 10) << window << ": the room is covered";
        ASSERT_GT(look.outside, 0) << window;
        EXPECT_GE(look.outsideDimmed, look.outside * 9 / 10) << window << ": the screen around is not dimmed";
        EXPECT_GT(look.characterPixels, 500) << "no character drawn";
        EXPECT_GE(look.characterPixelsInWindow, look.characterPixels * 95 / 100)
            << window << ": characters outside the window";
    }
}

}  // namespace
