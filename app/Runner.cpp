#include "app/Runner.h"

#include <signal.h>
#include <cstdlib>

#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/FramePacer.h"
#include "app/GameStartup.h"
#include "app/PlayScript.h"
#include "app/RunTrace.h"
#include "app/StartLevel.h"
#include "consent/UserConsentManager.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/TextAsset.h"
#include "engine/core/base/Clock.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputDevice.h"
#include "engine/input/SdlInputDevice.h"
#include "engine/particlephysics/PhysicsParticleQueries.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/files/Files.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "level/Game/GameManager.h"
#include "puzzle/Helpers/Screenshot.h"

namespace app {

namespace {

// Content names the main scene in this text asset: the resource path of a template.
constexpr const char* kFirstSceneAsset = "FirstScene";

// Frames the services step of the start-up may take before the run counts it as stuck (every
// service here finishes inside its start, so a stuck step is a failed service).
constexpr long kStartupServicesFrames = 300;
// A headless play script's bound when no length is asked: ten minutes of frames.
constexpr long kPlayFrames = 36000;

// Checked once a frame: a start-up that failed, or whose services never finished, ends the run.
class StartupWatch {
public:
    // False, with the reason logged, once the run has to end.
    bool Check() {
        auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
        if (!game) return true;
        using Step = Sprocklet::Game::GameManager::StartupStep;
        if (game->Startup() == Step::Failed) {
            engine::Log::Error("The game did not start: its start-up stopped at step \"" + game->FailedStep() + "\".");
            return false;
        }
        servicesFrames = game->Startup() == Step::ServicesStarting ? servicesFrames + 1 : 0;
        if (servicesFrames > kStartupServicesFrames) {
            engine::Log::Error("The game did not start: its services did not finish within " +
                               std::to_string(kStartupServicesFrames) + " frames.");
            return false;
        }
        return true;
    }

private:
    long servicesFrames = 0;
};

// SIGINT and SIGTERM end the run after the frame in progress. The runner takes them from SDL,
// which turns them into a quit event that a headless run never reads. A second signal while the
// run is ending kills at once.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void OnStopSignal(int signal) {
    if (stopAsked) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopAsked = 1;
}

class StopSignals {
public:
    StopSignals() {
        stopAsked = 0;
        struct sigaction action {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
    }
    ~StopSignals() {
        for (size_t i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static bool Asked() { return stopAsked != 0; }

private:
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    struct sigaction previous[2]{};
};

// A script path must name a readable regular file (a directory opens, and reads as nothing).
bool ReadableFile(const std::string& path, const char* what, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = std::string("cannot read ") + what + " " + path +
              (std::filesystem::is_directory(path, ec) ? ": it is a directory" : ": no such file");
        return false;
    }
    return true;
}

std::string FirstScenePath() {
    if (!std::filesystem::exists(std::filesystem::path(engine::content::ContentPaths::Root()) /
                                 (std::string(kFirstSceneAsset) + ".txt")))
        return {};
    auto asset = engine::content::ContentManager::Load<engine::content::TextAsset>(kFirstSceneAsset);
    if (!asset) return {};
    std::string path = asset->Text();
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.front()))) path.erase(path.begin());
    return path;
}

}  // namespace

std::string ScreenshotPath(const std::string& dir, double seconds) {
    char name[64];
    std::snprintf(name, sizeof name, "shot_%.2fs.png", seconds);
    return (std::filesystem::path(dir) / name).string();
}

std::string LabelledScreenshotPath(const std::string& dir, const std::string& label) {
    return (std::filesystem::path(dir) / (label + ".png")).string();
}

int RunGame(const RunnerOptions& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!o.dataDir.empty()) {
        fs::create_directories(o.dataDir, ec);
        if (ec || !fs::is_directory(o.dataDir)) {
            std::cerr << "cannot use data directory " << o.dataDir << ": " << ec.message() << '\n';
            return kExitBadArguments;
        }
        engine::platform::Files::SetPersistentDataPath(fs::absolute(o.dataDir).string());
    }
    if (!o.screenshotAt.empty() || !o.play.empty()) {
        fs::create_directories(o.screenshotDir, ec);
        if (ec || !fs::is_directory(o.screenshotDir)) {
            std::cerr << "cannot use screenshot directory " << o.screenshotDir << ": " << ec.message() << '\n';
            return kExitBadArguments;
        }
    }
    std::shared_ptr<engine::input::ScriptedInputDevice> script;
    if (!o.script.empty()) {
        std::string why;
        if (!ReadableFile(o.script, "script", why)) {
            std::cerr << why << '\n';
            return kExitBadArguments;
        }
        script = engine::input::ScriptedInputDevice::Load(o.script);
        if (!script) {
            std::cerr << "cannot read script " << o.script << '\n';
            return kExitBadArguments;
        }
        // Every line skipped: this is not a script (each bad line is logged above).
        if (script->Events().empty() && script->ErrorCount() > 0) {
            std::cerr << "script " << o.script << " has no valid line (" << script->ErrorCount() << " bad)\n";
            return kExitBadArguments;
        }
    }
    if (o.seed) engine::Random::InitState(*o.seed);
    std::shared_ptr<PlayScript> play;
    if (!o.play.empty()) {
        std::string why;
        if (!ReadableFile(o.play, "play script", why)) {
            std::cerr << why << '\n';
            return kExitBadArguments;
        }
        play = PlayScript::Load(o.play, &why);
        if (!play) {
            std::cerr << why << '\n';
            return kExitBadArguments;
        }
    }
    std::unique_ptr<RunTrace> trace;
    if (!o.trace.empty()) {
        trace = RunTrace::Open(o.trace);
        if (!trace) return kExitBadArguments;
    }

    auto device = std::make_shared<engine::platform::DesktopDevice>();
    device->SetScreenSize(o.width, o.height);
    auto previousDevice = engine::platform::Device::CurrentShared();
    engine::platform::Device::Set(device);

    // The game's consent flow waits for its country request: sent before the window opens and the
    // scene loads, the wait overlaps them and the first screen comes within its timeout.
    const std::string firstScene = FirstScenePath();
    const std::string scenePath = o.scene.empty() ? firstScene : o.scene;
    const bool startsGame = !scenePath.empty() && scenePath == firstScene;
    if (startsGame) UserConsentManager::Instance().StartCountryRequest();

    // Headless runs are heard by nobody: SDL's null audio driver opens at once, where probing for a
    // sound card that is not there held the start-up for about a tenth of a second. A driver the
    // caller names still wins.
    if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string error;
    std::unique_ptr<engine::render::backend::RenderBackend> backend =
        o.headless ? engine::render::backend::RenderBackend::CreateOffscreen(o.width, o.height, &error)
                   : engine::render::backend::RenderBackend::CreateWindow("Game", o.width, o.height, &error);
    if (!backend) {
        std::cerr << "cannot open the " << (o.headless ? "drawing target" : "window") << ": " << error << '\n';
        engine::platform::Device::Set(previousDevice);
        return kExitFailure;
    }
    // The S+C screenshot shortcut saves what this backend drew last; it is handed back before the
    // backend goes.
    engine::render::backend::RenderBackend* drawn = backend.get();
    Vexo::HelperClasses::Screenshot::SetCapture(
        [drawn](const std::string& fileName) { return drawn->ReadPixels().SavePng(fileName); });
    struct CaptureRelease {
        ~CaptureRelease() { Vexo::HelperClasses::Screenshot::SetCapture(nullptr); }
    } captureRelease;  // on every way out

    std::shared_ptr<engine::VirtualClock> clock;
    if (o.headless)
        clock = engine::Clock::UseVirtual();
    else
        engine::Clock::UseSystem();
    engine::Time::Loop::Reset();
    engine::MainThreadQueue::SetMainThread();
    // Particles collide with the physics worlds in every run.
    engine::particlephysics::PhysicsParticleQueries::InstallEveryRun();

    // How long to run: the asked frames or seconds; headless otherwise until the last screenshot
    // (or 600 frames); a window otherwise until it is closed.
    long frames = -1;
    if (o.frames)
        frames = *o.frames;
    else if (o.seconds)
        frames = static_cast<long>(std::ceil(*o.seconds / o.dt - 1e-9));
    else if (o.headless && !o.play.empty())
        frames = kPlayFrames;
    else if (o.headless)
        frames = o.screenshotAt.empty() ? 600 : static_cast<long>(std::ceil(o.screenshotAt.back() / o.dt - 1e-9)) + 1;

    int status = kExitOk;
    auto stopSignals = std::make_unique<StopSignals>();
    {
        engine::scene::Runtime runtime;
        if (script)
            engine::input::Input::SetDevice(script);
        else if (play)
            engine::input::Input::SetDevice(play);
        else if (!o.headless)
            engine::input::Input::SetDevice(std::make_shared<engine::input::SdlInputDevice>());

        // The stored progress is put at the asked level before anything of the game reads it.
        if (std::string why; !o.startLevel.empty() && !ApplyStartLevel(o.startLevel, why)) {
            std::cerr << why << '\n';
            status = kExitBadArguments;
        }
        // The game's start-up pieces, for the main scene only: a showcase stands up its own.
        std::shared_ptr<GameFlowFactory> flowFactory;
        if (startsGame) flowFactory = BindGameStartup(trace.get());
        StartupWatch startup;
        bool sceneMissing = false;
        if (status == kExitOk)
            runtime.LoadScene([&] {
                if (scenePath.empty()) {
                    engine::Log::Info("Content names no first scene: starting an empty scene.");
                    return;
                }
                auto root = engine::content::ContentManager::Load<engine::scene::SceneObject>(scenePath);
                if (!root)
                    sceneMissing = true;
                else
                    engine::scene::Instantiate(root.get());
            });
        if (sceneMissing) {
            std::cerr << "cannot load scene " << scenePath << '\n';
            status = kExitBadArguments;
        }

        size_t nextShot = 0;
        FramePacer pacer;
        for (long f = 0; status == kExitOk && (frames < 0 || f < frames); ++f) {
            if (!backend->PumpWindowEvents()) break;
            if (clock) {
                clock->Advance(o.dt);
                runtime.Frame(static_cast<float>(o.dt));
            } else {
                // The window keeps to the game's target frame rate; headless steps its fixed dt.
                const int target = engine::Time::TargetFrameRate();
                const double wait = pacer.WaitBeforeFrame(engine::Clock::Current().RealSeconds(), target);
                if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                pacer.FrameStarted(engine::Clock::Current().RealSeconds(), target);
                runtime.Frame();
            }
            if (!startup.Check()) {
                status = kExitStartupFailed;
                break;
            }
            const double now = engine::Time::UnscaledElapsed();
            const bool shotDue = nextShot < o.screenshotAt.size() && now + 1e-9 >= o.screenshotAt[nextShot];
            // Headless frames are drawn only when photographed; a window shows every frame.
            if (!o.headless || shotDue) backend->DrawFrame();
            while (nextShot < o.screenshotAt.size() && now + 1e-9 >= o.screenshotAt[nextShot]) {
                const std::string path = ScreenshotPath(o.screenshotDir, o.screenshotAt[nextShot]);
                std::string why;
                if (!backend->ReadPixels().SavePng(path, &why)) {
                    std::cerr << "cannot write screenshot " << path << ": " << why << '\n';
                    status = kExitFailure;
                    break;
                }
                engine::Log::Info("Screenshot at " + std::to_string(o.screenshotAt[nextShot]) + " s: " + path);
                ++nextShot;
            }
            if (play && status == kExitOk) {
                std::optional<std::string> label;
                const PlayScript::Status step = play->Step(now, label);
                if (label) {
                    backend->DrawFrame();
                    const std::string path = LabelledScreenshotPath(o.screenshotDir, *label);
                    std::string why;
                    if (!backend->ReadPixels().SavePng(path, &why)) {
                        std::cerr << "cannot write screenshot " << path << ": " << why << '\n';
                        status = kExitFailure;
                    } else {
                        engine::Log::Info("Screenshot " + *label + ": " + path);
                    }
                }
                if (step == PlayScript::Status::Failed) status = kExitPlayFailed;
                if (step == PlayScript::Status::Quit) break;
            }
            backend->Present();
            if (StopSignals::Asked()) {
                engine::Log::Info("Stopped by a signal after frame " + std::to_string(f + 1) + ".");
                break;
            }
        }
        if (status == kExitOk && nextShot < o.screenshotAt.size())
            engine::Log::Warning("The run ended before " + std::to_string(o.screenshotAt.size() - nextShot) +
                                 " of the asked screenshots.");
        engine::input::Input::SetDevice(nullptr);
        runtime.Quit();
    }
    engine::Log::Info("Ran " + std::to_string(engine::Time::FrameCount()) + " frames (" +
                      std::to_string(engine::Time::Elapsed()) + " s)");
    // SDL's own handlers back before SDL closes, so that it restores what it found.
    stopSignals.reset();
    Vexo::HelperClasses::Screenshot::SetCapture(nullptr);
    backend.reset();
    // The run's engine systems (canvas and raycaster lists, physics worlds, ...) end with it.
    engine::Systems::Reset();
    engine::Clock::UseSystem();
    engine::platform::Device::Set(previousDevice);
    return status;
}

int RunnerMain(const std::vector<std::string>& args) {
    const ParsedArguments parsed = ParseRunnerArguments(args);
    if (!parsed.options) {
        std::cerr << parsed.error << '\n' << RunnerUsage();
        return kExitBadArguments;
    }
    if (parsed.options->help) {
        std::cout << RunnerUsage();
        return kExitOk;
    }
    return RunGame(*parsed.options);
}

}  // namespace app
