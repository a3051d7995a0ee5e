// The window loop's pacing to the target frame rate, on made-up real times (nothing sleeps).
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, AFrameStartsOnePeriodAfterTheLastAndALateLoopStartsOverFromNow) {
    app::FramePacer pacer;
    EXPECT_EQ(pacer.WaitBeforeFrame(0.0, 60), 0.0);  // the first frame is due at once
    pacer.FrameStarted(0.0, 60);
    EXPECT_NEAR(pacer.WaitBeforeFrame(0.004, 60), kPeriod - 0.004, 1e-12);
    EXPECT_EQ(pacer.WaitBeforeFrame(kPeriod + 0.001, 60), 0.0);

    // A frame that starts a little late keeps the beat: the next is due two periods after the first.
    pacer.FrameStarted(kPeriod + 0.002, 60);
    EXPECT_NEAR(pacer.WaitBeforeFrame(kPeriod + 0.002, 60), kPeriod - 0.002, 1e-12);

    // A frame a whole period or more late: no burst of frames to catch up, one period from now.
    pacer.FrameStarted(1.0, 60);
    EXPECT_NEAR(pacer.WaitBeforeFrame(1.0, 60), kPeriod, 1e-12);
}

TEST(FramePacer, NoTargetRunsUnpaced) {
    for (int target : {0, -1}) {
        app::FramePacer pacer;
        pacer.FrameStarted(0.0, target);
        EXPECT_EQ(pacer.WaitBeforeFrame(0.0, target), 0.0) << target;
    }
    app::FramePacer pacer;
    pacer.FrameStarted(0.0, 60);
    EXPECT_EQ(pacer.WaitBeforeFrame(0.001, 0), 0.0);  // the target dropped to none
}

}  // namespace
