// The runner over a main scene whose start-up cannot finish: the run ends non-zero within a bounded
// number of frames, with the step logged, instead of idling on the loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/Runner.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Log.h"
#include "level/Startup/IServicesInitialization.h"

namespace AppTest {

// A composition root that throws, or never reports its queue's completion.
class StuckComposition : public engine::content::SerializedComponent<StuckComposition>,
                         public Sprocklet::Game::IServicesInitialization {
public:
    // The completion callback is left unnamed and is not called. With throws off, this returns
    // normally and start-up is left waiting for a completion that does not come.
    void Initialize(std::function<void()>) override {
        if (throws) throw std::runtime_error("the queue refused a service");
    }
    bool throws = false;
};

// The scene file written by the fixture finds this class by the registered name and sets the flag
// by its field name, so both strings must match that JSON. The interface entry declares the
// component as an IServicesInitialization, the role in which the game manager refers to it.
ENGINE_REGISTER_TYPE(StuckComposition) {
    r.Name("AppTest.StuckComposition")
        .Base<engine::scene::Component>()
        .Interface<Sprocklet::Game::IServicesInitialization>()
        .Constructor<>();
    r.Field("throws", &StuckComposition::throws);
}

namespace {

namespace fs = std::filesystem;

class StartupRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the whole process, so the old one is kept here and put
        // back in TearDown for the tests that follow.
        previousRoot = engine::content::ContentPaths::Root();
        dir = fs::temp_directory_path() / ("game_startup_run_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "Startup");
        std::ofstream(dir / "content" / "FirstScene.txt") << "Startup/Main\n";
    }
    void TearDown() override {
        engine::content::ContentPaths::SetRoot(previousRoot);
        fs::remove_all(dir);
    }
    // A main scene of the game root and the stuck composition root.
    void WriteMainScene(bool throws) {
        // The raw string is split around the flag so that true or false lands in the "throws"
        // field. The reference "root" in the game manager must equal the id of the stuck
        // component.
        std::ofstream(dir / "content" / "Startup" / "Main.json") << R"({"name": "Main", "components": [
                 {"type": "Sprocklet.Game.GameManager", "fields": {"servicesInitialization": {"ref": "root"}}},
                 {"type": "AppTest.StuckComposition", "id": "root", "fields": {"throws": )"
                                                                 << (throws ? "true" : "false") << "}}]}";
        engine::content::ContentPaths::SetRoot((dir / "content").string());
    }
    // The limit of 2000 frames lies well above the 300 allowed for the services, so a run that
    // reaches it shows that the failure went unnoticed.
    int Run() { return app::RunnerMain({"--headless", "--frames", "2000", "--data-dir", (dir / "data").string()}); }

    fs::path dir;
    std::string previousRoot;
};

TEST_F(StartupRunTest, StartUpStepThatThrowsEndsTheRunAtOnceNamingTheStep) {
    WriteMainScene(true);
    // Capturing has to begin before Run, as the checks read what is logged during it.
    engine::CaptureLog log;
    EXPECT_EQ(Run(), app::kExitStartupFailed);
    EXPECT_TRUE(log->Contains("the start-up stopped at step \"services\": the queue refused a service"));
    EXPECT_TRUE(log->Contains("The game did not start"));
    EXPECT_FALSE(log->Contains("Ran 2000 frames")) << "ends on the frame the failure is seen";
}

TEST_F(StartupRunTest, ServicesThatNeverFinishEndTheRunAfterABoundedNumberOfFrames) {
    WriteMainScene(false);
    engine::CaptureLog log;
    EXPECT_EQ(Run(), app::kExitStartupFailed);
    EXPECT_TRUE(log->Contains("its services did not finish within 300 frames"));
    EXPECT_FALSE(log->Contains("Ran 2000 frames"));
}

}  // namespace
}  // namespace AppTest
