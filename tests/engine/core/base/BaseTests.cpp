/*
 * Tests the engine's base services: exceptions, logging, frame time, the clock, owner handles, the
 * main-thread queue, frame hooks and systems. Much of this is static state shared by the whole
 * process. The tests therefore clear or reset what they depend on before use, and several put it
 * back at the end so that later tests start clean. Log output is read through a CaptureLog, which
 * has to exist before the calls it should record.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/base/Clock.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/core/base/Time.h"

using namespace engine;

TEST(Exceptions, CarryKindMessageAndParameter) {
    // Thrown as the derived type and caught as its base: the kind name must still be that of the
    // type thrown.
    try {
        throw ArgumentOutOfRangeException("amount", "Amount must not be negative");
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "amount");
        EXPECT_EQ(e.BareMessage(), "Amount must not be negative");
        EXPECT_STREQ(e.KindName(), "ArgumentOutOfRangeException");
    }
    ObjectDisposedException disposed("gone");
    // The runtime cast shows that a handler for InvalidOperationException also catches a disposed
    // error.
    EXPECT_NE(dynamic_cast<InvalidOperationException*>(&disposed), nullptr);
}

TEST(Log, CaptureSeesExactTextAndLevel) {
    CaptureLog capture;
    Log::Warning("<color=red>No color for this Liquid </color>");
    Log::Exception(InvalidOperationException("bad state"));
    ASSERT_EQ(capture->Entries().size(), 2u);
    EXPECT_EQ(capture->Messages(LogLevel::Warning)[0], "<color=red>No color for this Liquid </color>");
    // An exception is recorded at Error level, with its kind name put before the message.
    EXPECT_EQ(capture->Messages(LogLevel::Error)[0], "InvalidOperationException: bad state");
}

TEST(Time, FrameClampScaleAndFixedStep) {
    Time::Loop::Reset();
    Time::SetTimeScale(0.5f);
    // BeginFrame returns the unscaled step, while DeltaTime applies the scale: 0.1 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(Time::Loop::BeginFrame(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // A hitch is clamped to the maximum delta.
    EXPECT_FLOAT_EQ(Time::Loop::BeginFrame(10.f), Time::MaximumDeltaTime());
    // A scale of zero stops scaled time while unscaled time runs on, which is why the unscaled
    // total is ahead below.
    Time::SetTimeScale(0.f);
    Time::Loop::BeginFrame(0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.f);
    EXPECT_GT(Time::UnscaledElapsed(), Time::Elapsed());
    Time::Loop::BeginFixedStep();
    // Inside a fixed step DeltaTime reports the fixed step, even though the time scale is still
    // zero.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
    Time::Loop::EndFixedStep();
    // Three BeginFrame calls were made; the fixed step does not count as a frame.
    EXPECT_EQ(Time::FrameCount(), 3);
    Time::Loop::Reset();
}

TEST(Clock, VirtualClockDrivesRealAndWallTime) {
    auto clock = Clock::UseVirtual();
    const auto wall = Clock::Current().UtcNowTicks();
    clock->Advance(1.5);
    EXPECT_DOUBLE_EQ(Clock::Current().RealSeconds(), 1.5);
    // A tick is 100 ns, so 1.5 s is 1.5 * 10,000,000 = 15,000,000 ticks. Only the difference is
    // checked, so the starting date doesn't matter.
    EXPECT_EQ(Clock::Current().UtcNowTicks() - wall, 15000000);
    Clock::UseSystem();
}

TEST(Lifetime, OwnerDiesWithAnchor) {
    Owner owner;
    // An Owner that no anchor has issued counts as dead.
    EXPECT_FALSE(owner.IsAlive());
    {
        LifetimeAnchor anchor;
        owner = anchor.GetOwner();
        EXPECT_TRUE(owner.IsAlive());
    }
    EXPECT_FALSE(owner.IsAlive());
    EXPECT_TRUE(Owner::Global().IsAlive());
    EXPECT_TRUE(Owner::Global().IsGlobal());
}

TEST(MainThreadQueue, RunsPostsFromWorkersInOrderAndSurvivesThrows) {
    CaptureLog capture;
    MainThreadQueue::Clear();
    std::vector<int> seen;
    std::thread worker([&] {
        MainThreadQueue::Post([&] { seen.push_back(1); });
        MainThreadQueue::Post([] { throw InvalidOperationException("boom"); });
        MainThreadQueue::Post([&] { seen.push_back(2); });
    });
    // Joining first guarantees that the three posts are queued before Drain runs them on this
    // thread, so seen needs no lock.
    worker.join();
    // The task that throws is counted as well, and the one after it still runs.
    EXPECT_EQ(MainThreadQueue::Drain(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(capture->Contains("boom"));
}

TEST(FrameHooks, OrderedAndRemovableWhileRunning) {
    FrameHooks::Clear();
    std::vector<int> calls;
    // Declared ahead of the hooks so that the lambda can capture it by reference; the real id is
    // filled in before Run.
    HookId second = 0;
    FrameHooks::Add(FramePhase::Tweens, 10, [&] { calls.push_back(10); });
    FrameHooks::Add(FramePhase::Tweens, 0, [&] {
        calls.push_back(0);
        FrameHooks::Remove(second);
    });
    second = FrameHooks::Add(FramePhase::Tweens, 5, [&] { calls.push_back(5); });
    FrameHooks::Run(FramePhase::Tweens);
    // Order 0 runs first although it was added second. It removes order 5 before its turn, which
    // leaves 10.
    EXPECT_EQ(calls, (std::vector<int>{0, 10}));
    FrameHooks::Clear();
}

namespace {
struct CountingSystem {
    static inline int live = 0;
    CountingSystem() { ++live; }
    ~CountingSystem() { --live; }
};
}  // namespace

TEST(Systems, CreatedOnceAndResetDestroys) {
    auto& a = Systems::Get<CountingSystem>();
    EXPECT_EQ(&a, &Systems::Get<CountingSystem>());
    EXPECT_EQ(CountingSystem::live, 1);
    Systems::Reset();
    EXPECT_EQ(CountingSystem::live, 0);
    // TryGet must not create the system, otherwise this would be non-null just after the reset.
    EXPECT_EQ(Systems::TryGet<CountingSystem>(), nullptr);
}
