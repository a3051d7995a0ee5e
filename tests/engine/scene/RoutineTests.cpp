/*
 * Checks when coroutine routines on a component run and when their frames are freed. The host
 * component offers small routines that note each step with its frame number, so one log shows both
 * order and timing. A guard object inside an endless routine counts destroyed frames, which tells
 * a stopped routine from one that is merely waiting.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/base/Time.h"

using namespace scenetest;
using engine::testing::World;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    int64_t Frame() const { return engine::Time::FrameCount(); }
    // Gives entries such as "second@2", meaning the step ran in frame 2.
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }

    Routine Steps() {
        Mark("first");
        co_await NextFrame();
        Mark("second");
        co_await WaitSeconds(0.5f);
        Mark("scaled");
        co_await WaitSecondsRealtime(0.5f);
        Mark("unscaled");
    }
    Routine Child(int n) {
        Mark("child" + std::to_string(n));
        co_await NextFrame();
        Mark("child-done" + std::to_string(n));
    }
    Routine Parent() {
        Mark("parent");
        // The parent waits for the child's end and goes on in that same frame, without losing one
        // in between.
        co_await Child(1);
        Mark("parent-after");
    }
    struct Guard {
        int* destroyed;
        // Runs when the frame holding the guard is destroyed, even if the routine is suspended at
        // the time.
        ~Guard() { ++*destroyed; }
    };
    // Never ends by itself, so the count rises only when the routine is stopped from outside. The
    // counter must outlive the routine.
    Routine Forever(int* destroyed) {
        Guard g{destroyed};
        for (;;) co_await NextFrame();
    }
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark("until");
    }
};

TEST(Routines, FirstStepInsideStartThenOncePerFrameAfterUpdate) {
    World world;
    auto& h = SceneObject::Create("h").AddComponent<Host>();
    world.Step();
    h.StartRoutine(h.Steps());
    EXPECT_EQ(h.log, (std::vector<std::string>{"first@1"}));
    world.Step();
    EXPECT_EQ(h.log.back(), "second@2");
    engine::Time::SetTimeScale(0.5f);
    // At half speed, 54 frames add 0.45 scaled seconds, just short of the 0.5 the routine waits
    // for.
    world.Advance(0.9);  // 0.45 scaled
    EXPECT_EQ(h.log.back(), "second@2");
    world.Advance(0.2);
    // Due at 2/60 + 0.5 scaled seconds: frame 56 reaches 0.4833, six more half-speed frames 0.5333.
    EXPECT_EQ(h.log.back(), "scaled@62");
    // The wait started in frame 62 and the previous call ended at frame 68, so 24 more frames
    // reach 92; the 33 run here cover that.
    world.Advance(0.55);
    EXPECT_EQ(h.log.back(), "unscaled@92");  // 30 frames of 1/60 s, scale ignored
}

TEST(Routines, NestedRoutineResumesItsParentWhenItEnds) {
    World world;
    auto& h = SceneObject::Create("h").AddComponent<Host>();
    RoutineHandle r = h.StartRoutine(h.Parent());
    EXPECT_TRUE(r.IsRunning());
    world.Step();
    // No Step has run before the start, so the first two entries carry frame 0.
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent@0", "child1@0", "child-done1@1", "parent-after@1"}));
    EXPECT_FALSE(r.IsRunning());
}

TEST(Routines, StopOnDeactivationAndDestroyFreesFramesButDisableDoesNot) {
    World world;
    int destroyed = 0;
    auto& o = SceneObject::Create("h");
    auto& h = o.AddComponent<Host>();
    RoutineHandle a = h.StartRoutine(h.Forever(&destroyed));
    h.SetEnabled(false);
    world.Step();
    EXPECT_TRUE(a.IsRunning());
    o.SetActive(false);
    // Stopped and freed inside SetActive, before any further Step. Disabling only the component
    // above left it running.
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(destroyed, 1);

    o.SetActive(true);
    // Passes when the new routine is running: a reactivated object accepts routines again.
    EXPECT_FALSE(h.StartRoutine(h.Forever(&destroyed)).IsRunning() == false);
    Destroy(&o);
    // Destroy takes effect in this Step, which frees the second frame and leaves no routine in the
    // world.
    world.Step();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(world.Runtime().Routines().Count(), 0u);
}

TEST(Routines, StopRoutineStopAllAndRefusedStartOnInactiveHost) {
    World world;
    engine::CaptureLog log;
    int destroyed = 0;
    bool flag = false;
    auto& o = SceneObject::Create("h");
    auto& h = o.AddComponent<Host>();
    RoutineHandle a = h.StartRoutine(h.Forever(&destroyed));
    h.StartRoutine(h.Until(&flag));
    h.StartRoutine(h.Forever(&destroyed));
    // Stops just this one; the other endless routine stays alive, so the count is 1 and not 2.
    h.StopRoutine(a);
    EXPECT_EQ(destroyed, 1);
    flag = true;
    world.Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"until@1"}));
    h.StopAllRoutines();
    EXPECT_EQ(destroyed, 2);
    o.SetActive(false);
    // The refused start returns a handle that tests as false and logs a message instead of
    // throwing.
    EXPECT_FALSE(h.StartRoutine(h.Forever(&destroyed)));
    EXPECT_TRUE(log->Contains("Routine couldn't be started because the object 'h' is inactive!"));
    EXPECT_EQ(destroyed, 2);  // the refused routine never ran its body; its frame is freed (ASan checks)
}

}  // namespace
