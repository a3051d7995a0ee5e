#pragma once
// A fresh tween world on the virtual clock, stepped frame by frame by hand.
#include <gtest/gtest.h>

#include "engine/core/base/Clock.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/base/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::tween::testing {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::UseVirtual();
        Systems::Reset();
        Time::Loop::Reset();
        Time::SetTimeScale(1.f);
        TweenManager::Instance();
    }
    void TearDown() override {
        Systems::Reset();
        Time::Loop::Reset();
    }
    // Starts a frame of `dt` seconds and runs the two tween phases.
    static void Frame(float dt = 0.1f) {
        BeginFrame(dt);
        RunPhases();
    }
    static void BeginFrame(float dt = 0.1f) { Time::Loop::BeginFrame(dt); }
    static void RunPhases() {
        FrameHooks::Run(FramePhase::Tweens);
        FrameHooks::Run(FramePhase::LateTweens);
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    // A float the tweens write to.
    Tween FloatTo(float end, float duration, Owner owner = Owner::Global()) {
        return To(
            owner, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0.f;
};

}  // namespace engine::tween::testing
