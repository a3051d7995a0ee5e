// What the player sees, read from the real runner on the shipped content: the runner plays a script in
// this process and, at each of its labelled screenshots, the test looks at the live scene. The coin
// counters show the stored balance on the menu, in a level and on the builder screen, on a first run
// and on a later run over the same folder; a hose's tube is drawn between its source socket and its
// free connector, before and after the connector is dragged into a socket.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayScript.h"
#include "app/Runner.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/platform/prefs/SqlitePreferencesBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "screens/Gui/Ingame/InGameCoinsCounter.h"
#include "screens/Gui/MoneyFormat.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace {

namespace fs = std::filesystem;

// Calls `probe(label)` inside the run, at the frame each labelled screenshot is written.
class ShotProbe : public engine::ILogSink {
public:
    explicit ShotProbe(std::function<void(const std::string&)> probe) : probe(std::move(probe)) {}
    void Write(engine::LogLevel, const std::string& message) override {
        const std::string prefix = "Screenshot ";
        const size_t colon = message.find(": ");
        if (message.rfind(prefix, 0) != 0 || colon == std::string::npos) return;
        const std::string label = message.substr(prefix.size(), colon - prefix.size());
        if (label.find(' ') == std::string::npos) probe(label);  // "Screenshot at 1.5 s" is a timed one
    }

private:
    std::function<void(const std::string&)> probe;
};

class ShownStateRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_shown_state_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "play");
    }
    void TearDown() override {
        engine::platform::Preferences::SetBackend(nullptr);
        fs::remove_all(dir);
    }

    // Runs the game headless on the script text; every labelled screenshot calls `probe`.
    int Play(const std::string& script, std::function<void(const std::string&)> probe,
             const std::vector<std::string>& extra = {}) {
        const fs::path file = dir / "play" / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        // Each run opens the folder's store afresh, as a new process would.
        engine::platform::Preferences::SetBackend(nullptr);
        auto sink = std::make_shared<ShotProbe>(std::move(probe));
        engine::Log::AddSink(sink);
        std::vector<std::string> args = {"--headless",
                                         "--play",
                                         file.string(),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--screenshot-dir",
                                         (dir / "shots").string(),
                                         "--seed",
                                         "5"};
        args.insert(args.end(), extra.begin(), extra.end());
        const int status = app::RunnerMain(args);
        engine::Log::RemoveSink(sink);
        engine::platform::Preferences::SetBackend(nullptr);
        return status;
    }

    fs::path dir;
    int runs = 0;
};

// Every coin counter on screen, as its label reads, against the stored balance.
struct CounterReading {
    int stored = -1;
    std::vector<std::string> wrong;  // "<object>: <label>" of each counter that disagrees
    int counters = 0;
};

CounterReading ReadCounters() {
    CounterReading reading;
    reading.stored = engine::platform::Preferences::GetInt("money_amount", 0);
    for (auto* widget : engine::scene::FindObjectsOfType<Modules::UiKit::MoneyWidget>()) {
        ++reading.counters;
        if (widget->MoneyCount() != reading.stored)
            reading.wrong.push_back(widget->GetSceneObject().Name() + ": " + std::to_string(widget->MoneyCount()));
    }
    for (auto* counter : engine::scene::FindObjectsOfType<InGameCoinsCounter>()) {
        auto* label = counter->moneyLabel.Get();
        if (!label) continue;
        ++reading.counters;
        if (label->Text() != Vexo::Gui::MoneyFormat::GetString(reading.stored))
            reading.wrong.push_back(counter->GetSceneObject().Name() + ": " + label->Text());
    }
    return reading;
}

TEST_F(ShownStateRunTest, CoinCountersShowTheStoredBalanceOnTheMenuInALevelAndOnTheBuilderScreen) {
    std::map<std::string, CounterReading> seen;
    auto probe = [&seen](const std::string& label) { seen[label] = ReadCounters(); };

    // A first run goes straight into level 1, the first-visit coins stored.
    ASSERT_EQ(Play("wait AcceptButton 10\ntap AcceptButton\nwait Valve 10\nsleep 1\nshot first_level\nquit\n", probe),
              app::kExitOk);
    ASSERT_TRUE(seen.count("first_level"));
    EXPECT_GT(seen["first_level"].stored, 0) << "the first visit's coins";

    // A later run over the same folder, with a balance the counters never showed and the builder open.
    {
        engine::platform::SqlitePreferencesBackend store((dir / "data").string());
        store.Set("money_amount", int32_t{1240});
        store.Set("was_builder_shown", int32_t{1});
    }
    ASSERT_EQ(Play("wait TapToPlay 15\nsleep 1\nshot menu\ntap Builder\nwait Close 20\nsleep 1\nshot builder\n"
                   "tap Close\nwait TapToPlay 20\nsleep 1\nshot menu_again\ntap Play\nwait Valve 10\nsleep 1\n"
                   "shot later_level\nquit\n",
                   probe),
              app::kExitOk);
    for (const char* label : {"first_level", "menu", "builder", "menu_again", "later_level"}) {
        ASSERT_TRUE(seen.count(label)) << label;
        const CounterReading& r = seen[label];
        EXPECT_GT(r.counters, 0) << label << ": no counter on screen";
        EXPECT_TRUE(r.wrong.empty()) << label << ", stored " << r.stored << ": " << testing::PrintToString(r.wrong);
    }
    EXPECT_EQ(seen["menu"].stored, 1240);
    EXPECT_EQ(seen["later_level"].stored, 1240);
}

// The pixels the hose's tube covers: the frame drawn with and without the tube's renderer, compared.
std::vector<engine::Vector2> TubePixels(int width, int height) {
    auto ropes = engine::scene::FindObjectsOfType<Sprocklet::Pipes::ElasticRopeController>();
    if (ropes.empty()) return {};
    auto* tube = ropes.front()->GetSceneObject().GetComponent<engine::render::MeshRenderer>();
    auto backend = engine::render::backend::RenderBackend::CreateOffscreen(width, height);
    if (!tube || !backend) return {};
    backend->DrawFrame();
    const auto with = backend->ReadPixels();
    tube->SetEnabled(false);
    backend->DrawFrame();
    const auto without = backend->ReadPixels();
    tube->SetEnabled(true);
    std::vector<engine::Vector2> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto a = with.At(x, y), b = without.At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b)
                pixels.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    return pixels;
}

TEST_F(ShownStateRunTest, AHoseTubeRunsFromItsSourceSocketToItsFreeConnectorAndIntoTheSocketItIsDraggedTo) {
    constexpr int W = 540, H = 960;
    struct Ends {
        std::vector<engine::Vector2> tube;
        std::optional<engine::Vector2> source, end;
    };
    std::map<std::string, Ends> seen;
    auto probe = [&seen](const std::string& label) {
        Ends e;
        e.tube = TubePixels(W, H);
        // Screen points have their origin at the bottom left; the pictures' rows start at the top.
        auto flip = [](std::optional<engine::Vector2> p) {
            if (p) p->y = static_cast<float>(H) - p->y;
            return p;
        };
        e.source = flip(app::PlayScript::ScreenPointOf("Source_socket"));
        e.end = flip(app::PlayScript::ScreenPointOf(label == "hose_start" ? "Hose_grab" : "Target_socket"));
        seen[label] = e;
    };
    // Level 7 of the pack is won by its hose.
    ASSERT_EQ(Play("wait AcceptButton 10\ntap AcceptButton\nwait TapToPlay 15\nsleep 1\ntap Play\nwait Hose_grab 10\n"
                   "sleep 1\nshot hose_start\ndrag Hose_grab Target_socket 0.5\nsleep 1.3\nshot hose_socket\nquit\n",
                   probe, {"--start-level", "7"}),
              app::kExitOk);
    for (const char* label : {"hose_start", "hose_socket"}) {
        ASSERT_TRUE(seen.count(label)) << label;
        const Ends& e = seen[label];
        ASSERT_FALSE(e.tube.empty()) << label << ": no tube drawn";
        ASSERT_TRUE(e.source && e.end) << label;
        auto nearest = [&e](const engine::Vector2& p) {
            float best = 1e9f;
            for (const auto& t : e.tube) best = std::min(best, std::hypot(t.x - p.x, t.y - p.y));
            return best;
        };
        // The tube enters its connectors: its ends lie within a connector's length (a world unit, 48 px)
        // of their centres.
        EXPECT_LT(nearest(*e.source), 60.f) << label << ": the tube does not reach its source socket";
        EXPECT_LT(nearest(*e.end), 60.f) << label << ": the tube does not reach its free end";
        // Nothing of the tube hangs far below its lower end.
        float lowest = 0.f;
        for (const auto& t : e.tube) lowest = std::max(lowest, t.y);
        EXPECT_LT(lowest, std::max(e.source->y, e.end->y) + 60.f) << label;
    }
}

}  // namespace
