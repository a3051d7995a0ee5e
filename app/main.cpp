// The game runner: the scene runtime on an empty scene, in a window or --headless on a virtual
// clock for a number of frames.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"
#include "engine/particlephysics/PhysicsParticleQueries.h"
#include "engine/scene/Runtime.h"

namespace {

struct Options {
    bool headless = false;
    long frames = 600;
    double dt = 1.0 / 60.0;
};

void PrintUsage() { std::cout << "usage: game [--headless] [--frames N] [--dt SECONDS]\n"; }

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "missing value for " << what << '\n';
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            char* end = nullptr;
            o.frames = std::strtol(v, &end, 10);
            if (*end || o.frames < 0) {
                std::cerr << "bad frame count: " << v << '\n';
                return false;
            }
        } else if (a == "--dt") {
            const char* v = next("--dt");
            if (!v) return false;
            char* end = nullptr;
            o.dt = std::strtod(v, &end);
            if (*end || !(o.dt > 0.0)) {
                std::cerr << "bad frame time: " << v << '\n';
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::cerr << "unknown argument: " << a << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    // No window backend yet: both modes step the virtual clock.
    auto clock = engine::Clock::UseVirtual();
    engine::Time::Loop::Reset();
    engine::MainThreadQueue::SetMainThread();
    // Particles collide with the physics worlds in every run.
    engine::particlephysics::PhysicsParticleQueries::InstallEveryRun();
    {
        engine::scene::Runtime runtime;
        runtime.LoadScene();
        for (long f = 0; f < options.frames; ++f) {
            clock->Advance(options.dt);
            runtime.Frame(static_cast<float>(options.dt));
        }
        runtime.Quit();
    }
    engine::Log::Info("Ran " + std::to_string(engine::Time::FrameCount()) + " frames (" +
                      std::to_string(engine::Time::Elapsed()) + " s)");
    return 0;
}
