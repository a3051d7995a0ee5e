/*
 * Pins down, frame by frame, a scheduler that calls a callback for a target either repeatedly or
 * once after a delay. Each test schedules work, advances the world by chosen deltas and compares
 * the number of calls with the tasks left. Removals and additions made during a frame take effect
 * in the next one, so the order of scheduling calls and steps decides the results. Tasks count
 * either scaled or unscaled time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "StateFixture.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"

using engine::scene::SceneObject;
using Modules::General::Scheduler;
using Modules::General::SchedulerTarget;
using Modules::General::Abstraction::IScheduler;

// Sets up one scheduler component and one target object. Both raw pointers refer to objects in the
// scene and are not deleted here.
class SchedulerTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        // The tests step by up to 1 s, so the limit on a frame's delta is set to 1 s to let those
        // steps through whole.
        engine::Time::SetMaximumDeltaTime(1.0f);
        scheduler = &SceneObject::Create("Scheduler").AddComponent<Scheduler>();
        owner = &SceneObject::Create("Owner");
    }
    void Step(float dt) { world->Step(1, dt); }
    void Count() { ++count; }
    // Each call builds a new callback from the same object and method. The scheduler treats these
    // as equal, which is why a fresh Counter() can update, unpause or unschedule an earlier one.
    IScheduler::Callback Counter() { return IScheduler::Callback(this, &SchedulerTest::Count); }

    Scheduler* scheduler = nullptr;
    SceneObject* owner = nullptr;
    int count = 0;
};

// One row of the timing table. firedSoFar holds running totals, not calls per frame, and needs an
// entry for each element of frames because the loop reads both with the same index.
struct TimingCase {
    const char* name;
    bool oneShot;
    float interval;
    bool unscaled;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> firedSoFar;  // after each frame
    size_t tasksLeft;
};

TEST_F(SchedulerTest, TimingTable) {
    // A task fires at most once a frame: 0.5 s covers five periods of 0.1 s, yet the last row
    // expects one call. The 0.5 s one-shot is still waiting at 0.4 s, fires in the third frame at
    // 0.6 s and is then dropped, so its total stays at 1.
    const TimingCase cases[] = {
        {"repeat keeps the remainder", false, 0.1f, false, 1.f, {0.35f, 0.01f}, {1, 2}, 1},
        {"interval 0 fires every frame", false, 0.f, false, 1.f, {0.1f, 0.1f, 0.1f}, {1, 2, 3}, 1},
        {"one-shot after 0.5 s", true, 0.5f, false, 1.f, {0.2f, 0.2f, 0.2f, 0.2f}, {0, 0, 1, 1}, 0},
        {"one-shot with no delay", true, 0.f, false, 1.f, {0.01f, 0.01f}, {1, 1}, 0},
        {"scaled time frozen", false, 0.1f, false, 0.f, {0.2f, 0.2f}, {0, 0}, 1},
        {"unscaled time runs on", false, 0.1f, true, 0.f, {0.2f, 0.2f}, {1, 2}, 1},
        {"no catch-up for missed periods", false, 0.1f, false, 1.f, {0.5f}, {1}, 1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        count = 0;
        // The rows share one scheduler, so the previous row's task has to go first. Unscheduling
        // takes effect only in a frame, hence the empty step before the check.
        scheduler->UnscheduleAllMethodForTarget(owner);
        Step(0.f);
        ASSERT_TRUE(scheduler->Tasks().empty());
        engine::Time::SetTimeScale(c.timeScale);
        if (c.oneShot)
            scheduler->CallMethodWithDelay(owner, Counter(), c.interval, c.unscaled);
        else
            scheduler->ScheduleMethod(owner, Counter(), c.interval, c.unscaled);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Step(c.frames[i]);
            EXPECT_EQ(count, c.firedSoFar[i]) << "frame " << i;
        }
        EXPECT_EQ(scheduler->Tasks().size(), c.tasksLeft);
        // Restores normal time, as a scale of 0 would otherwise carry over past the frozen rows.
        engine::Time::SetTimeScale(1.f);
    }
    // The first row leaves 0.16 s: 0.35 - 0.1, then 0.25 + 0.01 - 0.1.
    scheduler->UnscheduleAllMethodForTarget(owner);
    // Lets the removal happen, so that front() below is the task scheduled next and not the old
    // one.
    Step(0.f);
    scheduler->ScheduleMethod(owner, Counter(), 0.1f, false);
    Step(0.35f);
    EXPECT_NEAR(scheduler->Tasks().front()->Elapsed, 0.25f, 1e-5f);
    Step(0.01f);
    EXPECT_NEAR(scheduler->Tasks().front()->Elapsed, 0.16f, 1e-5f);
}

TEST_F(SchedulerTest, SchedulingAgainUpdatesTheIntervalAndRestartsTheCount) {
    scheduler->ScheduleMethod(owner, Counter(), 1.f, false);
    Step(0.5f);
    // The same target and callback match the existing task, which is changed in place: its
    // interval goes from 1 to 3, its 0.5 s of progress is lost and no second task is queued.
    scheduler->ScheduleMethod(owner, Counter(), 3.f, false);
    ASSERT_EQ(scheduler->Tasks().size(), 1u);
    EXPECT_EQ(scheduler->Tasks().front()->Interval, 3.f);
    EXPECT_EQ(scheduler->Tasks().front()->Elapsed, 0.f);
    EXPECT_EQ(scheduler->PendingAddCount(), 0u);
}

TEST_F(SchedulerTest, PausedTaskKeepsItsTime) {
    scheduler->ScheduleMethod(owner, Counter(), 1.f, false);
    Step(0.6f);
    scheduler->PauseAllMethodForTarget(owner);
    // These frames would add 1.8 s to a running task. Paused, it stays at 0.6 s with 0.4 s to go.
    for (int i = 0; i < 3; ++i) Step(0.6f);
    EXPECT_EQ(count, 0);
    EXPECT_NEAR(scheduler->Tasks().front()->GetRemainingTime(), 0.4f, 1e-5f);
    scheduler->UnpauseMethod(owner, Counter());
    // 0.6 + 0.5 = 1.1 s passes the 1 s interval, so the task fires once.
    Step(0.5f);
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, UnscheduleTakesEffectNextFrameEvenWhenScheduledAgain) {
    scheduler->ScheduleMethod(owner, Counter(), 0.f, false);
    Step(0.1f);
    scheduler->UnscheduleMethod(owner, Counter());
    // The task is still listed, so this call only updates it and doesn't cancel the pending
    // removal. To keep a method scheduled after unscheduling it, let a frame pass first, as the
    // timing table does.
    scheduler->ScheduleMethod(owner, Counter(), 0.5f, false);
    ASSERT_EQ(scheduler->Tasks().size(), 1u);
    EXPECT_EQ(scheduler->Tasks().front()->Interval, 0.5f) << "scheduling again only updates the task";
    EXPECT_EQ(scheduler->PendingAddCount(), 0u);
    Step(1.f);
    EXPECT_EQ(count, 1) << "removed before it could tick";
    EXPECT_TRUE(scheduler->Tasks().empty());
    Step(1.f);
    EXPECT_EQ(count, 1) << "nothing stays scheduled";
}

TEST_F(SchedulerTest, TaskUnscheduledByAnEarlierCallbackStillFiresThatFrame) {
    int second = 0;
    SceneObject& other = SceneObject::Create("Other");
    IScheduler::Callback secondCall([&] { ++second; });
    // This task was scheduled first, so it runs first and unschedules the other in the middle of
    // the frame. The other still fires once in that frame and is gone by the next.
    scheduler->ScheduleMethod(owner, IScheduler::Callback([&] { scheduler->UnscheduleAllMethodForTarget(&other); }));
    scheduler->ScheduleMethod(&other, secondCall);
    Step(0.1f);
    EXPECT_EQ(second, 1);
    Step(0.1f);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, ThrowingCallbackEndsTheFramesUpdate) {
    engine::CaptureLog log;
    // The exception ends the scheduler's pass for this frame, so the counter behind it isn't
    // reached. The one-shot is removed even though it threw; otherwise it would block the counter
    // again in the next frame.
    scheduler->CallMethodWithDelay(owner, IScheduler::Callback([] { throw std::runtime_error("boom"); }), 0.f, false);
    scheduler->ScheduleMethod(owner, Counter());
    Step(0.1f);
    EXPECT_EQ(count, 0) << "the task after the throwing one waits for the next frame";
    EXPECT_TRUE(log->Contains("boom"));
    Step(0.1f);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(scheduler->Tasks().size(), 1u) << "the one-shot that threw is gone";
    Step(0.1f);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << "and fired only once";
}

TEST_F(SchedulerTest, DestroyedTargetDropsItsTasksWithoutCalling) {
    scheduler->ScheduleMethod(owner, Counter(), 0.f, false);
    scheduler->CallMethodWithDelay(owner, Counter(), 0.5f, true);
    Step(0.1f);
    EXPECT_EQ(count, 1);
    // One repeating and one delayed task are still waiting here. The 1 s steps below would make
    // both due, so an unchanged count shows they were dropped and not merely late.
    world->Runtime().DestroyImmediate(owner);
    Step(1.f);
    Step(1.f);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(scheduler->Tasks().empty());

    // A task without any target stays and never fires.
    scheduler->ScheduleMethod(nullptr, Counter());
    Step(0.1f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(scheduler->Tasks().size(), 1u);
}

TEST_F(SchedulerTest, AdditionsJoinInTheNextFrameFromAnyThread) {
    // The outer callback schedules another call with no delay while the frame is being processed.
    // It waits for the next frame, so the count is 0 after the first step and 1 after the second.
    scheduler->CallMethodWithDelay(
        owner, IScheduler::Callback([&] { scheduler->CallMethodWithDelay(owner, Counter(), 0.f, false); }), 0.f, false);
    Step(0.1f);
    EXPECT_EQ(count, 0);
    Step(0.1f);
    EXPECT_EQ(count, 1);

    // A target needn't be a scene object: this one wraps the fixture itself.
    const SchedulerTarget service(this);
    std::thread worker([&] { scheduler->CallMethodWithDelay(service, Counter(), 0.f, false); });
    // Joining before the step ensures that the addition has been made when the frame begins.
    worker.join();
    Step(0.1f);
    EXPECT_EQ(count, 2);
}

TEST_F(SchedulerTest, InstancePrefersTheRegisteredSchedulerElseCreatesOne) {
    auto created = Scheduler::Instance();
    ASSERT_NE(created, nullptr);
    // The fixture only adds its scheduler as a component, which doesn't make it the shared
    // instance, so a different one is returned. Later calls keep returning that one.
    EXPECT_NE(created.get(), static_cast<IScheduler*>(scheduler));
    EXPECT_NE(world->Runtime().FindByName("Scheduler"), nullptr);
    EXPECT_EQ(Scheduler::Instance(), created);
    EXPECT_EQ(Scheduler::InstanceIfExist(), created);
}
