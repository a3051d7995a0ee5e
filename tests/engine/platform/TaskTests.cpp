/*
 * Checks tasks, continuations, delays, cancellation tokens and Lazy, largely in a world that the
 * test steps by hand. Work started with Run executes on a worker, while its continuation waits in
 * the main-thread queue until Drain or Frame runs it. CompletionSource lets a test finish tasks in
 * a chosen order without depending on thread timing. Delays follow the virtual clock, which moves
 * when Frame advances it; real time bounds just the waits for workers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/base/Log.h"
#include "engine/platform/tasks/CompletionSource.h"
#include "engine/platform/tasks/DelayScheduler.h"
#include "engine/platform/tasks/Sync.h"
#include "engine/platform/tasks/Task.h"
#include "tests/engine/platform/TaskWorld.h"

using namespace engine::platform;
using engine::MainThreadQueue;

namespace {

class Tasks : public platform_test::TaskWorld {};

// Drains the main-thread queue until `done` or a real-time bound passes (worker results).
template <class Done>
bool PumpUntil(Done done, double seconds = 5.0) {
    // Uses steady_clock because the engine's clock is virtual here and stands still between
    // frames, so it could never end the loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // `done` is tested before draining, so a condition that already holds returns true without
    // running anything queued.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MainThreadQueue::Drain();
        std::this_thread::yield();
    }
    return true;
}

TEST_F(Tasks, RunOnWorkersAndContinueOnTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    auto work = Task<>::Run([mainId] {
        EXPECT_NE(std::this_thread::get_id(), mainId);
        return 21;
    });
    std::thread::id continuedOn;
    auto doubled = work.ContinueWith([&](Task<int> t) {
        continuedOn = std::this_thread::get_id();
        return t.Result() * 2;
    });
    // Wait blocks for the worker but does not drain the main-thread queue, which is why `doubled`
    // is still unfinished two lines below.
    ASSERT_TRUE(work.Wait(5.0));
    EXPECT_EQ(work.Result(), 21);
    EXPECT_FALSE(doubled.IsCompleted());  // waits for the main thread
    ASSERT_TRUE(PumpUntil([&] { return doubled.IsCompleted(); }));
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_EQ(continuedOn, mainId);
    EXPECT_NE(work.Id(), doubled.Id());
}

TEST_F(Tasks, FailuresAndCancellationsFlowThroughContinuations) {
    auto failed = Task<>::Run([]() -> int { throw std::runtime_error("boom"); });
    ASSERT_TRUE(failed.Wait(5.0));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);

    // The exception type decides the outcome: OperationCanceledException ends the task as
    // canceled, the runtime_error above as faulted.
    auto canceled = Task<>::Run([] { throw engine::OperationCanceledException("stop"); });
    ASSERT_TRUE(canceled.Wait(5.0));
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_THROW(canceled.Result(), engine::OperationCanceledException);

    bool sawFault = false;
    // A continuation receives the finished task and not its value, so it runs after a failure too
    // and can inspect it. Its own exception then becomes the outcome of `next`.
    auto next = failed.ContinueWith([&](Task<int> t) {
        sawFault = t.IsFaulted();
        throw engine::InvalidOperationException("again");
    });
    MainThreadQueue::Drain();
    EXPECT_TRUE(sawFault);
    EXPECT_TRUE(next.IsFaulted());
    EXPECT_THROW(next.Result(), engine::InvalidOperationException);
}

TEST_F(Tasks, AContinuationOfADeadOwnerIsDroppedAndCancelled) {
    CompletionSource<int> source;
    auto anchor = std::make_unique<engine::LifetimeAnchor>();
    bool ran = false;
    auto next = source.GetTask().ContinueWith([&](Task<int>) { ran = true; }, anchor->GetOwner());
    // The owner dies before the source completes. The callback must then be skipped, yet `next`
    // still has to end, or whoever waits for it would wait forever.
    anchor.reset();
    source.TrySetResult(1);
    MainThreadQueue::Drain();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(next.IsCanceled());
}

TEST_F(Tasks, ReadingAnUnfinishedOrEmptyTaskIsAnError) {
    CompletionSource<std::string> source;
    // Result() on an unfinished task throws and does not block.
    EXPECT_THROW(source.GetTask().Result(), engine::InvalidOperationException);
    EXPECT_THROW(Task<int>().Status(), engine::InvalidOperationException);
    EXPECT_FALSE(Task<int>().IsValid());
    EXPECT_EQ(Task<>::FromResult(std::string("x")).Result(), "x");
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
}

TEST_F(Tasks, TheFirstCompletionWins) {
    CompletionSource<int> a;
    EXPECT_TRUE(a.TrySetResult(1));
    EXPECT_FALSE(a.TrySetCanceled());
    // A late failure is refused as well, and the result stays 1.
    EXPECT_FALSE(a.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_EQ(a.GetTask().Result(), 1);
    CompletionSource<> b;
    EXPECT_TRUE(b.TrySetCanceled());
    EXPECT_FALSE(b.TrySetResult());
    EXPECT_TRUE(b.GetTask().IsCanceled());

    // Racing completers: exactly one wins.
    CompletionSource<int> race;
    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // TrySetResult returns true to the one caller that set the outcome, so eight racing
            // threads must add up to a single win.
            if (race.TrySetResult(i)) ++wins;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wins.load(), 1);
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskAndPropagatesTheFirstFailure) {
    CompletionSource<int> a, b, c;
    auto all = Task<>::WhenAll(std::vector{a.GetTask(), b.GetTask(), c.GetTask()});
    c.TrySetResult(3);
    a.TrySetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetResult(2);
    // Results follow the order of the list, not of completion: c finished first but its 3 comes
    // last.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    CompletionSource<> x, y, z;
    auto failing = Task<>::WhenAll(std::vector{x.GetTask(), y.GetTask(), z.GetTask()});
    z.TrySetException(std::make_exception_ptr(std::runtime_error("z")));
    x.TrySetCanceled();
    EXPECT_FALSE(failing.IsCompleted());  // still waits for y
    // Completion order is z failed, x canceled, y failed. A failure outranks the earlier
    // cancellation of x, and among failures the list order decides, so y's logic_error is reported
    // and not z's.
    y.TrySetException(std::make_exception_ptr(std::logic_error("y")));
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::logic_error);  // first in list order, not in time

    CompletionSource<> p, q;
    auto canceled = Task<>::WhenAll(std::vector{p.GetTask(), q.GetTask()});
    // Without any failure, one cancellation is enough to cancel the whole, even though q
    // succeeded.
    p.TrySetCanceled();
    q.TrySetResult();
    EXPECT_TRUE(canceled.IsCanceled());

    // An empty list has nothing to wait for, so it is complete at once.
    EXPECT_TRUE(Task<>::WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(Task<>::WhenAll(std::vector<Task<int>>{}).Result().empty());
}

TEST_F(Tasks, DelaysCompleteOnTheFrameTheClockReachesThem) {
    auto delay = Task<>::Delay(1.0);
    // Nine frames reach 0.9 s. The tenth must complete the delay despite the rounding error of
    // adding 0.1 ten times, so the comparison has to tolerate a tiny shortfall.
    for (int i = 0; i < 9; ++i) Frame(0.1);
    EXPECT_FALSE(delay.IsCompleted());
    Frame(0.1);  // ten frames of 0.1 s sum to a hair under 1 s
    EXPECT_TRUE(delay.IsCompletedSuccessfully());

    bool continued = false;
    Task<>::Delay(0.5).ContinueWith([&](Task<>) { continued = true; });
    // Frame drains the queue before it runs the after-queue hooks, so a continuation queued by
    // those hooks has missed this frame's drain.
    Frame(0.5);
    EXPECT_FALSE(continued);  // the continuation runs from the next frame's queue
    Frame(0.0);
    EXPECT_TRUE(continued);

    EXPECT_TRUE(Task<>::Delay(0.0).IsCompletedSuccessfully());
    // A negative delay throws from the call itself and does not return a faulted task.
    EXPECT_THROW(Task<>::Delay(-1.0), engine::ArgumentOutOfRangeException);
}

TEST_F(Tasks, ScaledDelaysStopWithTheTimeScale) {
    auto scaled = Task<>::Delay(1.0, {}, DelayTime::Scaled);
    auto real = Task<>::Delay(1.0);
    engine::Time::SetTimeScale(0.0f);
    // Five frames add 1.25 s of real time but 0 s of scaled time. At scale 2 each later frame of
    // 0.25 s adds 0.5, so the scaled delay ends on the second one.
    for (int i = 0; i < 5; ++i) Frame(0.25);
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    engine::Time::SetTimeScale(2.0f);
    Frame(0.25);
    EXPECT_FALSE(scaled.IsCompleted());
    Frame(0.25);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(Tasks, CancellingADelayCompletesItAtOnce) {
    CancellationTokenSource source;
    auto delay = Task<>::Delay(10.0, source.Token());
    Frame(1.0);
    source.Cancel();
    EXPECT_TRUE(delay.IsCanceled());
    // Goes well past the original 10 s to show that the due time no longer changes the outcome.
    Frame(20.0);
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_EQ(engine::Systems::Get<DelayScheduler>().PendingCount(), 0u);
    EXPECT_TRUE(Task<>::Delay(1.0, source.Token()).IsCanceled());  // already cancelled
}

TEST_F(Tasks, ADelayStartedOnAWorkerCountsFromItsStart) {
    Task<> delay;
    // The worker is joined before any frame runs, so the delay starts at virtual time 0 and is due
    // at 1.0. Counted from the first frame that sees it, at 0.6, it would not be due until 1.6.
    std::thread([&] { delay = Task<>::Delay(1.0); }).join();
    Frame(0.6);
    EXPECT_FALSE(delay.IsCompleted());
    Frame(0.4);
    EXPECT_TRUE(delay.IsCompleted());
}

TEST_F(Tasks, AFreshWorldCancelsPendingDelays) {
    auto delay = Task<>::Delay(5.0);
    Frame(0.0);
    // The reset removes the scheduler, so a delay left pending could never complete; it is
    // canceled instead.
    engine::Systems::Reset();
    EXPECT_TRUE(delay.IsCanceled());
}

TEST(CancellationToken, CallbacksRunOnceInOrderAndLateOnesAtOnce) {
    CancellationTokenSource source;
    const auto token = source.Token();
    std::vector<int> order;
    token.Register([&] { order.push_back(1); });
    auto removed = token.Register([&] { order.push_back(99); });
    // A callback that throws is logged and must not keep the later ones from running.
    token.Register([] { throw std::runtime_error("callback failed"); });
    token.Register([&] { order.push_back(2); });
    removed.Dispose();
    engine::CaptureLog log;
    source.Cancel();
    // The second Cancel does nothing: `order` would hold more than 1 and 2 if the callbacks ran
    // again.
    source.Cancel();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log->Contains("callback failed"));
    // The source is already canceled, so Register calls the callback before it returns.
    token.Register([&] { order.push_back(3); });
    EXPECT_EQ(order.back(), 3);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), engine::OperationCanceledException);

    const CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    // A default token has no source, so its callback is never called.
    none.Register([] { FAIL(); });
}

TEST(Lazy, BuildsOnceAcrossThreadsAndRetriesAfterAFailure) {
    std::atomic<int> builds{0};
    Lazy<int> value([&] {
        ++builds;
        return 7;
    });
    EXPECT_FALSE(value.IsValueCreated());
    std::vector<std::thread> threads;
    // All eight threads may ask before the value exists; the later ones must get the first build's
    // 7 instead of building again.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { EXPECT_EQ(value.Value(), 7); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(builds.load(), 1);
    EXPECT_TRUE(value.IsValueCreated());

    int attempts = 0;
    Lazy<std::string> flaky([&] {
        // A failed build is not remembered: the exception reaches the caller and the next access
        // calls the function again.
        if (++attempts == 1) throw std::runtime_error("first");
        return std::string("second");
    });
    EXPECT_THROW(flaky.Value(), std::runtime_error);
    EXPECT_EQ(*flaky, "second");

    RecursiveMutex mutex;
    RecursiveLock outer(mutex);
    // A plain mutex would deadlock or misbehave here; reaching the end of the test is the check.
    RecursiveLock inner(mutex);  // re-entry from the same thread
}

}  // namespace
