// Single tweens: progress, start capture, kill and complete semantics, clocks, owners, loops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween::testing {
namespace {

TEST_F(TweenTest, FollowsTheDefaultEaseFromTheValueAtStart) {
    value = 2.f;
    FloatTo(6.f, 1.f);
    const float expected[] = {2.f + 4.f * 0.4375f, 2.f + 4.f * 0.75f, 2.f + 4.f * 0.9375f, 6.f};
    for (float e : expected) {
        Frame(0.25f);
        EXPECT_NEAR(value, e, 1e-5);
    }
}

TEST_F(TweenTest, StartValueIsCapturedAfterTheDelay) {
    auto t = FloatTo(10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame(0.3f);
    EXPECT_EQ(value, 0.f);
    value = 4.f;  // changed while the tween waits
    Frame(0.3f);  // 0.1 s past the delay
    EXPECT_NEAR(value, 4.f + 6.f * 0.1f, 1e-5);
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-5);
}

TEST_F(TweenTest, RelativeEndCountsFromTheStart) {
    value = 3.f;
    FloatTo(2.f, 1.f).SetRelative();
    Frames(11);
    EXPECT_FLOAT_EQ(value, 5.f);
}

// How a tween ends: which callbacks run and where the value stays.
TEST_F(TweenTest, EndingsTable) {
    struct Row {
        const char* name;
        std::function<void(Tween&, LifetimeAnchor&)> end;
        float value;
        int completes, kills;
    };
    const Row rows[] = {
        {"kill", [](Tween& t, LifetimeAnchor&) { t.Kill(); }, 0.75f, 0, 1},
        {"kill(true)", [](Tween& t, LifetimeAnchor&) { t.Kill(true); }, 10.f, 1, 1},
        {"complete", [](Tween& t, LifetimeAnchor&) { t.Complete(); }, 10.f, 1, 1},
        {"static kill by id", [](Tween&, LifetimeAnchor&) { tween::Kill("move"); }, 0.75f, 0, 1},
        {"static complete by id", [](Tween&, LifetimeAnchor&) { tween::Complete("move"); }, 10.f, 1, 1},
        {"dead owner", [](Tween&, LifetimeAnchor& a) { a.Kill(); }, 0.75f, 0, 0},
        {"runs out", [](Tween&, LifetimeAnchor&) {}, 10.f, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        value = 0.f;
        LifetimeAnchor anchor;
        int completes = 0, kills = 0;
        auto t = FloatTo(10.f, 1.f, anchor.GetOwner())
                     .SetEase(Ease::Linear)
                     .SetId("move")
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++kills; });
        Frame(0.075f);
        EXPECT_NEAR(value, 0.75f, 1e-5);
        row.end(t, anchor);
        Frames(12);
        EXPECT_NEAR(value, row.value, 1e-5);
        EXPECT_EQ(completes, row.completes);
        EXPECT_EQ(kills, row.kills);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(IsTweening("move"));
        t.Kill(true);  // a handle to a gone tween does nothing
        EXPECT_EQ(completes, row.completes);
    }
}

TEST_F(TweenTest, CompleteBeforeTheDelayCapturesTheStartAndJumpsToTheEnd) {
    value = 1.f;
    FloatTo(2.f, 1.f).SetDelay(5.f).SetRelative().Complete();
    EXPECT_FLOAT_EQ(value, 3.f);
}

TEST_F(TweenTest, OnCompleteIsReplacedAndCleared) {
    std::string log;
    auto t = FloatTo(1.f, 0.2f).OnComplete([&] { log += "a"; }).OnComplete([&] { log += "b"; });
    auto u = FloatTo(1.f, 0.2f).OnComplete([&] { log += "c"; }).OnComplete(nullptr);
    Frames(3);
    EXPECT_EQ(log, "b");
}

TEST_F(TweenTest, AtTimeScaleZeroOnlyUnscaledTweensAdvance) {
    float scaled = 0.f, unscaled = 0.f;
    To(
        Owner::Global(), [&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear);
    To(
        Owner::Global(), [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    int scaledCalls = 0, unscaledCalls = 0;
    DelayedCall(
        Owner::Global(), 0.2f, [&] { ++scaledCalls; }, false);
    DelayedCall(
        Owner::Global(), 0.2f, [&] { ++unscaledCalls; }, true);
    Time::SetTimeScale(0.f);
    Frames(5);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    Time::SetTimeScale(2.f);
    Frame(0.1f);
    EXPECT_NEAR(scaled, 0.2f, 1e-5);
    EXPECT_NEAR(unscaled, 0.6f, 1e-5);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, LateTweensRunOnlyInTheLatePhase) {
    FloatTo(1.f, 1.f).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    BeginFrame(0.25f);
    FrameHooks::Run(FramePhase::Tweens);
    EXPECT_EQ(value, 0.f);
    FrameHooks::Run(FramePhase::LateTweens);
    EXPECT_NEAR(value, 0.25f, 1e-5);
}

// Frame counters for the "next update" rule: made before the tween phase, a tween advances
// in that frame; made from a tween callback, in the next one. A 0 s call never fires at once.
TEST_F(TweenTest, NextUpdateRule) {
    std::vector<int64_t> fired;
    auto record = [&] { fired.push_back(Time::FrameCount()); };
    BeginFrame();  // frame 1, as if inside a component's OnUpdate
    DelayedCall(Owner::Global(), 0.f, record, true);
    EXPECT_TRUE(fired.empty());
    FloatTo(1.f, 1.f).SetEase(Ease::Linear);
    RunPhases();
    EXPECT_EQ(fired, (std::vector<int64_t>{1}));
    EXPECT_NEAR(value, 0.1f, 1e-5);

    // From inside a tween callback (frame 2): waits for frame 3.
    DelayedCall(
        Owner::Global(), 0.f, [&] { DelayedCall(Owner::Global(), 0.f, record, false); }, false);
    float other = 0.f;
    DelayedCall(
        Owner::Global(), 0.f,
        [&] {
            To(
                Owner::Global(), [&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);
        },
        false);
    Frame();
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(other, 0.f);
    Frame();
    EXPECT_EQ(fired, (std::vector<int64_t>{1, 3}));
    EXPECT_GT(other, 0.f);
}

TEST_F(TweenTest, DelayedCallKilledDoesNotFireAndItsCompletionIsReplaced) {
    std::string log;
    auto a = DelayedCall(
        Owner::Global(), 0.3f, [&] { log += "a"; }, false);
    auto b = DelayedCall(
        Owner::Global(), 0.3f, [&] { log += "b"; }, false);
    b.OnComplete([&] { log += "1"; }).OnComplete([&] { log += "2"; });
    a.Kill();
    Frames(4);
    EXPECT_EQ(log, "b2");
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, DeadOwnerDropsEverythingSilently) {
    int calls = 0;
    {
        LifetimeAnchor anchor;
        FloatTo(1.f, 1.f, anchor.GetOwner()).OnUpdate([&] { ++calls; }).OnKill([&] { ++calls; });
        DelayedCall(
            anchor.GetOwner(), 0.f, [&] { ++calls; }, true);
        anchor.Kill();  // destroyed, e.g. by a segment replaced before its spouts played
    }
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedCreationPlayAndHandleAfterReset) {
    auto t = FloatTo(1.f, 1.f).SetEase(Ease::Linear).Pause();
    Frames(3);
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frame();
    EXPECT_NEAR(value, 0.1f, 1e-5);
    Systems::Reset();  // a fresh world: the old handle reads as gone
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    EXPECT_NEAR(value, 0.1f, 1e-5);
}

TEST_F(TweenTest, TweensNeedAnOwner) {
    EXPECT_THROW(FloatTo(1.f, 1.f, Owner()), ArgumentException);
}

TEST_F(TweenTest, StaticOperationsByIdAndTarget) {
    int object = 0;
    auto a = FloatTo(1.f, 1.f).SetId(&object);
    auto b = FloatTo(1.f, 1.f).SetTarget(&object);
    auto c = FloatTo(1.f, 1.f).SetId(7);
    EXPECT_TRUE(IsTweening(&object));
    EXPECT_TRUE(IsTweening(7));
    EXPECT_FALSE(IsTweening("7"));
    c.Pause();
    EXPECT_FALSE(IsTweening(7, true));
    EXPECT_EQ(tween::Kill(&object), 2);
    EXPECT_FALSE(IsTweening(&object));
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(KillAll(), 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// Lookups by id and target go through an index filed lazily: it must follow ids changed after a
// lookup, keep start order, reach tweens started by a kill's own callback, and survive many
// tweens dying between lookups.
TEST_F(TweenTest, LookupsFollowChangedIdsAndKeepStartOrder) {
    int object = 0;
    std::string log;
    auto a = FloatTo(1.f, 1.f).SetId("a").OnKill([&] { log += "a"; });
    EXPECT_TRUE(IsTweening("a"));  // files it
    a.SetId("b");
    EXPECT_FALSE(IsTweening("a"));
    EXPECT_TRUE(IsTweening("b"));

    FloatTo(1.f, 1.f).SetTarget(&object).OnKill([&] {
        log += "1";
        FloatTo(1.f, 1.f).SetId(&object).OnKill([&] { log += "3"; });  // started by the kill: reached too
    });
    FloatTo(1.f, 1.f).SetId(&object).SetTarget(&object).OnKill([&] { log += "2"; });
    EXPECT_EQ(tween::Kill(&object), 3);
    EXPECT_EQ(log, "123");
    EXPECT_EQ(tween::Kill("b"), 1);
    EXPECT_EQ(log, "123a");

    // Many started and dropped between lookups: the survivors are still found, in order.
    for (int round = 0; round < 3; ++round) {
        std::vector<Tween> batch;
        for (int i = 0; i < 200; ++i) batch.push_back(FloatTo(1.f, 1.f).SetId(i % 2 ? 1 : 2));
        EXPECT_TRUE(IsTweening(1));
        for (int i = 0; i < 200; i += 4) batch[i].Kill();
        Frame();
        EXPECT_EQ(tween::Kill(2), 50);
        EXPECT_EQ(tween::Kill(1), 100);
        EXPECT_FALSE(IsTweening(1));
    }
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// An id or target given after a lookup has filed the tween's arrival is found; the old key is not.
TEST_F(TweenTest, KeysGivenAfterALookupAreFound) {
    int object = 0, other = 0;
    auto byId = FloatTo(1.f, 1.f);
    auto byTarget = FloatTo(1.f, 1.f);
    auto moved = FloatTo(1.f, 1.f).SetTarget(&other);
    EXPECT_FALSE(IsTweening("x"));  // files all three, the first two without keys
    byId.SetId("x");
    byTarget.SetTarget(&object);
    moved.SetTarget(&object);
    EXPECT_TRUE(IsTweening("x"));
    EXPECT_FALSE(IsTweening(&other));
    Frame();  // a frame walk in between changes nothing
    EXPECT_EQ(tween::Kill(&object), 2);
    EXPECT_EQ(tween::Kill("x"), 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// A tween's core held past its manager (or past leaving the manager's list inside a sequence)
// must not reach back into a manager that is gone or no longer holds it.
TEST_F(TweenTest, ACoreOutlivingItsManagerStaysInert) {
    auto t = FloatTo(1.f, 1.f).SetId("a");
    auto child = FloatTo(1.f, 1.f).SetId("c");
    NewSequence(Owner::Global()).Append(child);
    EXPECT_FALSE(IsTweening("c"));  // the sequence owns it
    Frame();                        // drops the child from the manager's list
    auto core = t.Core();
    auto childCore = child.Core();
    ASSERT_TRUE(core && childCore);
    child.SetId("d");
    EXPECT_EQ(tween::Kill("d"), 0);
    Systems::Reset();
    TweenManager::Instance();  // a fresh manager
    core->SetId("b");
    core->Kill(false);
    childCore->SetTarget(&value);
    EXPECT_FALSE(IsTweening("b"));
    EXPECT_FALSE(IsTweening(&value));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// A dropped tween's callback captures die with it. Their destructor may kill and start tweens:
// it runs once the manager's list is whole again.
TEST_F(TweenTest, CapturesDestroyedOnDropMayKillAndStartTweens) {
    struct OnDestroy {
        std::function<void()> fn;
        ~OnDestroy() { fn(); }
    };
    float late = 0.f;
    auto victim = FloatTo(1.f, 1.f).SetId("victim");
    EXPECT_TRUE(IsTweening("victim"));  // filed: the kill below goes through the index
    auto guard = std::make_shared<OnDestroy>();
    guard->fn = [&] {
        EXPECT_EQ(tween::Kill("victim"), 1);
        To(
            Owner::Global(), [&] { return late; }, [&](float v) { late = v; }, 1.f, 1.f)
            .SetId("late");
    };
    DelayedCall(
        Owner::Global(), 0.f, [guard] {}, false);
    guard.reset();
    FloatTo(1.f, 1.f);  // after the call in the list: the list moves while the call leaves it
    Frame();            // the call ends and is dropped
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(IsTweening("late"));
    Frame();
    EXPECT_GT(late, 0.f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 2u);
}

// Tweens ending together leave their slots to the ones started next in start order, so the frame
// walk keeps reading memory forward.
TEST_F(TweenTest, TweensStartedAfterABatchEndedTakeItsSlotsInStartOrder) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build hands tween blocks to the heap";
#else
    std::vector<float> values(64);
    auto startAll = [&] {
        std::vector<const void*> at;
        for (float& v : values)
            at.push_back(To(
                             Owner::Global(), [&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.1f)
                             .Core()
                             .get());
        return at;
    };
    const auto first = startAll();
    Frames(2);  // all end in the first, leave the list in the second
    ASSERT_EQ(TweenManager::Instance().ActiveCount(), 0u);
    EXPECT_EQ(startAll(), first);
#endif
}

TEST_F(TweenTest, CallbackExceptionIsLoggedAndOtherTweensGoOn) {
    CaptureLog log;
    FloatTo(1.f, 1.f).OnUpdate([] { throw std::runtime_error("boom"); });
    float other = 0.f;
    To(
        Owner::Global(), [&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);
    Frame();
    EXPECT_TRUE(log->Contains("boom"));
    EXPECT_GT(other, 0.f);
}

// Loops: the value after `time` seconds of a 1 s linear tween from 0 to 1 looped 3 times.
TEST_F(TweenTest, LoopsTable) {
    struct Row {
        LoopType type;
        float time, expected;
    };
    const Row rows[] = {
        {LoopType::Restart, 0.5f, 0.5f},       {LoopType::Restart, 1.25f, 0.25f}, {LoopType::Restart, 5.f, 1.f},
        {LoopType::Yoyo, 1.25f, 0.75f},        {LoopType::Yoyo, 2.25f, 0.25f},    {LoopType::Yoyo, 5.f, 1.f},
        {LoopType::Incremental, 1.25f, 1.25f}, {LoopType::Incremental, 5.f, 3.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(row.type) << " at " << row.time);
        value = 0.f;
        int completes = 0;
        auto t = FloatTo(1.f, 1.f).SetEase(Ease::Linear).SetLoops(3, row.type).OnComplete([&] { ++completes; });
        for (float done = 0.f; done + 0.125f <= row.time + 1e-4f; done += 0.125f) Frame(0.125f);
        EXPECT_NEAR(value, row.expected, 1e-4);
        EXPECT_EQ(completes, row.time >= 3.f ? 1 : 0);
        KillAll();
    }
}

TEST_F(TweenTest, GotoPastOneCycleOfAnEndlessLoop) {
    auto t = FloatTo(1.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    t.Goto(3.25f);  // fourth cycle, on the way back
    EXPECT_NEAR(value, 0.75f, 1e-5);
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_FALSE(t.IsPlaying());
    t.Goto(0.5f, true);
    EXPECT_NEAR(value, 0.5f, 1e-5);
    Frame(0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-5);
    t.Complete();  // an endless loop ends its current cycle
    EXPECT_NEAR(value, 1.f, 1e-5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RewindAndRestartKeepTheCapturedStart) {
    value = 1.f;
    int completes = 0;
    auto t = FloatTo(3.f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frames(6);
    EXPECT_FLOAT_EQ(value, 3.f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 1.f);
    t.Restart();
    Frames(6);
    EXPECT_FLOAT_EQ(value, 3.f);
    EXPECT_EQ(completes, 2);
}

// Each value type a quarter of the way through a linear tween, then at its end.
TEST_F(TweenTest, ValueTypesTable) {
    int count = 0;
    Vector2 v2;
    Vector4 v4(1, 1, 1, 1);
    Color color = Color::Black();
    Quaternion q = Quaternion::Identity();
    To(
        Owner::Global(), [&] { return count; }, [&](int v) { count = v; }, 10, 1.f)
        .SetEase(Ease::Linear);
    To(
        Owner::Global(), [&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -8), 1.f)
        .SetEase(Ease::Linear);
    To(
        Owner::Global(), [&] { return v4; }, [&](Vector4 v) { v4 = v; }, Vector4(5, 1, 1, 1), 1.f)
        .SetEase(Ease::Linear);
    To(
        Owner::Global(), [&] { return color; }, [&](Color c) { color = c; }, Color(1, 1, 1, 0), 1.f)
        .SetEase(Ease::Linear);
    To(
        Owner::Global(), [&] { return q; }, [&](Quaternion r) { q = r; }, Quaternion::Euler(0, 0, 90), 1.f)
        .SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_EQ(count, 3);  // 2.5 rounds away from zero
    EXPECT_EQ(v2, Vector2(1, -2));
    EXPECT_FLOAT_EQ(v4.x, 2.f);
    EXPECT_NEAR(color.g, 0.25f, 1e-6);
    EXPECT_NEAR(color.a, 0.75f, 1e-6);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 22.5f)), 0.f, 1e-2);
    Frames(4, 0.25f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(color, Color(1, 1, 1, 0));
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 0, 90)), 0.f, 1e-2);
}

}  // namespace
}  // namespace engine::tween::testing
