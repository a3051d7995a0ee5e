#pragma once
// A fresh world for a test: a virtual clock, reset frame time, no frame hooks or engine systems
// from earlier tests, an empty main-thread queue and a new scene runtime. Everything is torn
// down (objects destroyed with their callbacks, then the systems) when it goes out of scope.
#include <memory>

#include "engine/core/base/Clock.h"
#include "engine/scene/Runtime.h"

namespace engine::testing {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs `frames` frames of `dt` seconds each, advancing the virtual clock.
    void Step(int frames = 1, float dt = 1.f / 60.f);
    // Runs frames of `dt` until at least `seconds` of unscaled time have passed.
    void Advance(double seconds, float dt = 1.f / 60.f);

    scene::Runtime& Runtime() { return *runtime_; }
    VirtualClock& Clock() { return *clock_; }

private:
    std::shared_ptr<VirtualClock> clock_;
    std::unique_ptr<scene::Runtime> runtime_;
};

}  // namespace engine::testing
