/*
 * Resets the engine's shared state before and after a test and drives frames by hand, moving the
 * virtual clock ahead of each one.
 */
#include "tests/support/World.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"

namespace engine::testing {

World::World() {
    Systems::Reset();
    FrameHooks::Clear();
    MainThreadQueue::Clear();
    MainThreadQueue::SetMainThread();
    clock_ = Clock::UseVirtual();
    Time::Loop::Reset();
    runtime_ = std::make_unique<scene::Runtime>();
}

World::~World() {
    runtime_.reset();
    Systems::Reset();
    FrameHooks::Clear();
    MainThreadQueue::Clear();
    Time::Loop::Reset();
    Clock::UseSystem();
}

void World::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(dt);
        runtime_->Frame(dt);
    }
}

void World::Advance(double seconds, float dt) {
    // The small slack keeps a sum of frame times that lands a rounding error short of `seconds`
    // from costing an extra frame.
    const double end = Time::UnscaledElapsed() + seconds - 1e-9;
    while (Time::UnscaledElapsed() < end) Step(1, dt);
}

}  // namespace engine::testing
