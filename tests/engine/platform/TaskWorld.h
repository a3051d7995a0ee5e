#pragma once
// A fresh engine world for task and web tests: virtual clock, this thread as the main thread,
// empty main-thread queue, no systems; Frame() runs the slice of the frame loop tasks rely on.
#include <gtest/gtest.h>

#include "engine/core/base/Clock.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"

namespace platform_test {

class TaskWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Systems::Reset();
        engine::FrameHooks::Clear();
        engine::MainThreadQueue::SetMainThread();
        engine::MainThreadQueue::Clear();
        clock = engine::Clock::UseVirtual();
        engine::Time::Loop::Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        engine::Systems::Reset();
        engine::MainThreadQueue::Clear();
        engine::Clock::UseSystem();
    }
    // One frame of `dt` seconds: clock, main-thread queue, then the after-queue hooks.
    void Frame(double dt = 0.0) {
        clock->Advance(dt);
        engine::Time::Loop::BeginFrame(static_cast<float>(dt));
        engine::MainThreadQueue::Drain();
        engine::FrameHooks::Run(engine::FramePhase::AfterMainQueue);
    }
    std::shared_ptr<engine::VirtualClock> clock;
};

}  // namespace platform_test
