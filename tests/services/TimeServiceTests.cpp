/*
 * Checks that the time service passes on the engine's clock, time scale and frame times. Clock and
 * loop state are global, so the fixture installs a virtual clock and resets the loop before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Time.h"
#include "services/Prefs/RunaTimeService.h"

using Vexo::Services::RunaTimeService;

namespace {

class TimeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = engine::Clock::UseVirtual();
        engine::Time::Loop::Reset();
    }
    void TearDown() override {
        engine::Time::Loop::Reset();
        engine::Clock::UseSystem();
    }
    std::shared_ptr<engine::VirtualClock> clock;
    RunaTimeService time;
};

TEST_F(TimeServiceTest, TimestampIsWholeUnixSecondsOfTheEngineClock) {
    EXPECT_EQ(time.Timestamp(), 1767225600);  // 2026-01-01 00:00:00 UTC
    // 600 plus 1.75 ends in 601.75; cutting gives 601, where rounding would give 602.
    clock->Advance(1.75);
    EXPECT_EQ(time.Timestamp(), 1767225601) << "fractions are cut";
}

TEST_F(TimeServiceTest, ScaleStepAndFrameTimesAreTheEngines) {
    time.SetTimeScale(0.5f);
    time.SetFixedDeltaTime(0.01f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(time.FixedDeltaTime(), 0.01f);
    // A frame of 0.1 at scale 0.5 counts as 0.05.
    engine::Time::Loop::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    engine::Time::Loop::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.GameTime(), static_cast<float>(engine::Time::Elapsed()));
    EXPECT_GT(time.GameTime(), 0.0f);
}

}  // namespace
