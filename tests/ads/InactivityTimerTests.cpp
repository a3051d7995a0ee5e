// The inactivity timer on the virtual clock, and the one-shot countdown.
#include <gtest/gtest.h>

#include "ads/Timers/InactivityTimer.h"
#include "engine/core/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace {

using Modules::Advertising::InactivityTimer;
using Modules::Advertising::SimpleTimer;

// Counts how often the timer raises its update event, next to the time it reports, because the two
// can part: at time scale 0 the events go on while the time stands still.
class InactivityTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs after the members are constructed, so the world exists before the timer
        // instance is fetched.
        timer = InactivityTimer::Instance();
        timer->OnUpdateInactivityTimer.Add(engine::Owner::Global(), [this] { ++ticks; });
    }
    // The primary pointer goes down or up as a device would report it.
    void Hold(bool down) {
        engine::input::InputEvent e;
        e.kind = down ? engine::input::InputEvent::Kind::PointerDown : engine::input::InputEvent::Kind::PointerUp;
        engine::input::Input::Apply({e});
    }

    engine::testing::World world;
    InactivityTimer* timer = nullptr;
    int ticks = 0;
};

TEST_F(InactivityTimerTest, HeldPointerKeepsZeroAndTheFirstIdleFrameTicksWithItsDelta) {
    Hold(true);
    world.Step(5, 0.1f);
    EXPECT_EQ(timer->InactivityTime(), 0.f);
    EXPECT_EQ(ticks, 0);
    Hold(false);
    world.Step(1, 0.1f);
    EXPECT_NEAR(timer->InactivityTime(), 0.1f, 1e-6);
    EXPECT_EQ(ticks, 1);
    world.Step(3, 0.1f);
    EXPECT_NEAR(timer->InactivityTime(), 0.4f, 1e-5);
    EXPECT_EQ(ticks, 4);  // every idle frame ticks
    Hold(true);
    world.Step(1, 0.1f);
    EXPECT_EQ(timer->InactivityTime(), 0.f);
}

// While the condition is false, frames add neither time nor ticks. Two frames give 0.5 s, the next
// four nothing, and one more gives 0.75 s with the third tick.
TEST_F(InactivityTimerTest, FalseConditionFreezesThenCountingResumesFromThere) {
    bool run = true;
    // Captures `run` by reference, so the test can switch the condition between frames.
    timer->UpdateTimerCondition = [&] { return run; };
    world.Step(2, 0.25f);
    run = false;
    world.Step(4, 0.25f);
    EXPECT_NEAR(timer->InactivityTime(), 0.5f, 1e-6);
    EXPECT_EQ(ticks, 2);
    run = true;
    world.Step(1, 0.25f);
    EXPECT_NEAR(timer->InactivityTime(), 0.75f, 1e-6);
    EXPECT_EQ(ticks, 3);
}

TEST_F(InactivityTimerTest, AtTimeScaleZeroTicksComeWithoutAdvance) {
    engine::Time::SetTimeScale(0.f);
    world.Step(3, 0.1f);
    // The time scale is shared static state, so it is put back before the checks.
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(timer->InactivityTime(), 0.f);
    EXPECT_EQ(ticks, 3);
    timer->ResetInactivityTimer();
    EXPECT_EQ(timer->InactivityTime(), 0.f);
}

// 0.5 + 0.5 is exact in binary, so the second update lands on 0 and fires. Later updates must not
// fire again.
TEST(SimpleTimerTest, CountsDownOnceAndZeroDurationFiresInItsConstructor) {
    int fired = 0;
    SimpleTimer timer(1.f, [&] { ++fired; });
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(fired, 0);
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.RemainingTime(), 0.f);
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(fired, 1);

    // Must be declared before the timer, whose constructor already runs the callback when the
    // duration is 0.
    int immediate = 0;
    SimpleTimer zero(0.f, [&] { ++immediate; });
    EXPECT_EQ(immediate, 1);
}

}  // namespace
