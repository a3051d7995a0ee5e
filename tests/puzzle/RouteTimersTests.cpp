#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Network/RouteTimers.h"
#include "puzzle/Pipes/BaseConnector.h"
#include "tests/support/World.h"

namespace PuzzleTest {

using Sprocklet::Pipes::BaseConnector;
using Sprocklet::Pipes::RouteTimers;

namespace {

// Calls told apart by their joint; each firing is logged with the frame it came in.
struct Fired {
    int frame;
    int tag;
    bool operator==(const Fired&) const = default;
};

struct Probe {
    engine::scene::SceneObject* owner = nullptr;
    std::vector<BaseConnector*> tags;
    std::vector<Fired> fired;
    int frame = 0;

    explicit Probe(int count) {
        owner = &engine::scene::SceneObject::Create("owner");
        for (int i = 0; i < count; ++i) tags.push_back(&owner->CreateChild("tag").AddComponent<BaseConnector>());
    }
    int TagOf(const BaseConnector* joint) const {
        for (size_t i = 0; i < tags.size(); ++i)
            if (tags[i] == joint) return static_cast<int>(i);
        return -1;
    }
    RouteTimers::Call CallFor(int tag, float delay, bool unscaled) const {
        RouteTimers::Call call;
        call.joint = tags[static_cast<size_t>(tag)];
        call.delay = delay;
        call.unscaled = unscaled;
        return call;
    }
};

// Frame times and time scales that make scaled and unscaled sums part ways and cross delays unevenly.
void RunFrames(engine::testing::World& world, Probe& probe) {
    for (probe.frame = 0; probe.frame < 90; ++probe.frame) {
        if (probe.frame == 10) engine::Time::SetTimeScale(0.5f);
        if (probe.frame == 30) engine::Time::SetTimeScale(0.f);
        if (probe.frame == 40) engine::Time::SetTimeScale(2.f);
        world.Step(1, probe.frame % 3 == 0 ? 1.f / 30.f : 1.f / 60.f);
    }
    engine::Time::SetTimeScale(1.f);
}

const std::vector<std::pair<float, bool>> kDelays = {
    {0.5f, false}, {0.2f, true},  {0.5f, true},   {0.f, false}, {-1.f, true},  {0.2f, false},
    {0.1f, false}, {0.1f, true},  {0.75f, false}, {0.3f, true}, {0.3f, false}, {1.f / 60.f, true},
    {0.05f, true}, {0.6f, false}, {0.6f, true},   {0.2f, true}, {0.f, true},   {0.4f, false},
};

}  // namespace

// One batch fires each call in the frame its own delayed call would, and calls due in one frame in
// the order they were made, scaled and unscaled mixed, across time-scale changes and pauses; calls
// scheduled without a handle take their place among the others.
TEST(RouteTimersTest, ABatchFiresAsOneDelayedCallPerCallWould) {
    std::vector<Fired> expected;
    {
        engine::testing::World world;
        Probe probe(static_cast<int>(kDelays.size()));
        for (size_t i = 0; i < kDelays.size(); ++i)
            engine::tween::DelayedCall(
                probe.owner->GetOwner(), kDelays[i].first,
                [&probe, i] {
                    probe.fired.push_back({probe.frame, static_cast<int>(i)});
                },
                kDelays[i].second);
        RunFrames(world, probe);
        expected = probe.fired;
    }
    ASSERT_EQ(expected.size(), kDelays.size());
    engine::testing::World world;
    Probe probe(static_cast<int>(kDelays.size()));
    RouteTimers timers([&probe](const RouteTimers::Call& call) {
        probe.fired.push_back({probe.frame, probe.TagOf(call.joint.Get())});
    });
    {
        const RouteTimers::Scope scope(timers);
        for (size_t i = 0; i < kDelays.size(); ++i) {
            RouteTimers::Call call = probe.CallFor(static_cast<int>(i), kDelays[i].first, kDelays[i].second);
            if (i % 3 == 1)
                timers.Schedule(probe.owner->GetOwner(), std::move(call));
            else
                timers.Add(probe.owner->GetOwner(), std::move(call));
        }
    }
    EXPECT_EQ(engine::tween::TweenManager::Instance().ActiveCount(), 1u);  // one driver for the batch
    RunFrames(world, probe);
    EXPECT_EQ(probe.fired, expected);
    EXPECT_EQ(engine::tween::TweenManager::Instance().ActiveCount(), 0u);  // the driver goes when done
}

// A handle reads and acts as a delayed call's: active until fired or killed, a kill skips the call,
// the one completion action runs right after the call (not after a kill inside it), a failing call
// is logged and the rest still run.
TEST(RouteTimersTest, HandlesKillAndCompleteAsDelayedCallsDo) {
    engine::testing::World world;
    engine::CaptureLog log;
    Probe probe(5);
    std::vector<RouteTimers::Timer> handles;
    std::vector<int> order;
    RouteTimers timers([&](const RouteTimers::Call& call) {
        const int tag = probe.TagOf(call.joint.Get());
        order.push_back(tag);
        if (tag == 2) handles[2].Kill();
        if (tag == 3) throw std::runtime_error("call failed");
    });
    {
        const RouteTimers::Scope scope(timers);
        for (int i = 0; i < 5; ++i)
            handles.push_back(timers.Add(probe.owner->GetOwner(), probe.CallFor(i, 0.1f, true)));
    }
    handles[1].Kill();
    handles[0].OnComplete([&] { order.push_back(100); });
    handles[0].OnComplete([&] { order.push_back(10); });  // replaces the first
    handles[2].OnComplete([&] { order.push_back(20); });
    handles[3].OnComplete([&] { order.push_back(30); });
    handles[4].OnComplete([&] { order.push_back(40); });
    EXPECT_TRUE(handles[0].IsActive());
    EXPECT_FALSE(handles[1].IsActive());
    world.Advance(0.2);
    EXPECT_EQ(order, (std::vector<int>{0, 10, 2, 3, 4, 40}));
    for (const auto& h : handles) EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log->Contains("call failed"));
    handles[0].OnComplete([&] { order.push_back(99); });  // on a spent call: nothing
    world.Advance(0.2);
    EXPECT_EQ(order.size(), 6u);
}

// As with delayed calls: a destroyed owner or killed tweens drop the calls silently; tweens
// completed at once fire every pending call then, in the order made.
TEST(RouteTimersTest, OwnerGoneOrTweensKilledOrCompleted) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        engine::testing::World world;
        Probe probe(3);
        std::vector<int> order;
        RouteTimers timers([&](const RouteTimers::Call& call) { order.push_back(probe.TagOf(call.joint.Get())); });
        std::vector<RouteTimers::Timer> handles;
        {
            const RouteTimers::Scope scope(timers);
            for (int i = 0; i < 3; ++i)
                handles.push_back(timers.Add(probe.owner->GetOwner(), probe.CallFor(i, 0.5f - 0.1f * i, i == 1)));
        }
        if (way == 0) engine::scene::DestroyImmediate(probe.owner);
        if (way == 1) engine::tween::KillAll();
        if (way == 2) engine::tween::KillAll(true);
        EXPECT_FALSE(handles[0].IsActive());
        world.Advance(1.0);
        EXPECT_EQ(order, way == 2 ? (std::vector<int>{0, 1, 2}) : std::vector<int>{});
    }
}

// A call that kills every tween takes the calls due with it in the same frame along.
TEST(RouteTimersTest, ACallKillingAllTweensStopsTheRest) {
    engine::testing::World world;
    Probe probe(3);
    std::vector<int> order;
    RouteTimers timers([&](const RouteTimers::Call& call) {
        order.push_back(probe.TagOf(call.joint.Get()));
        engine::tween::KillAll();
    });
    {
        const RouteTimers::Scope scope(timers);
        for (int i = 0; i < 3; ++i) timers.Add(probe.owner->GetOwner(), probe.CallFor(i, 0.1f, i == 1));
    }
    world.Advance(0.5);
    EXPECT_EQ(order, std::vector<int>{0});
}

// Calls made outside a scope each have their own driver, and a nested scope does not join the outer
// batch: a tween started between calls keeps its place among them.
TEST(RouteTimersTest, BatchesOnlyJoinCallsMadeTogether) {
    engine::testing::World world;
    Probe probe(4);
    RouteTimers timers([](const RouteTimers::Call&) {});
    auto& manager = engine::tween::TweenManager::Instance();
    timers.Add(probe.owner->GetOwner(), probe.CallFor(0, 0.1f, true));
    timers.Add(probe.owner->GetOwner(), probe.CallFor(1, 0.1f, true));
    EXPECT_EQ(manager.ActiveCount(), 2u);
    timers.Schedule(probe.owner->GetOwner(), probe.CallFor(1, 0.1f, true));
    EXPECT_EQ(manager.ActiveCount(), 3u);
    {
        const RouteTimers::Scope outer(timers);
        timers.Add(probe.owner->GetOwner(), probe.CallFor(2, 0.1f, true));
        timers.Schedule(probe.owner->GetOwner(), probe.CallFor(2, 0.2f, true));
        EXPECT_EQ(manager.ActiveCount(), 4u);
        {
            const RouteTimers::Scope inner(timers);
            timers.Add(probe.owner->GetOwner(), probe.CallFor(3, 0.1f, true));
        }
        timers.Add(probe.owner->GetOwner(), probe.CallFor(3, 0.1f, true));
        timers.Close();  // something else was started here
        timers.Add(probe.owner->GetOwner(), probe.CallFor(3, 0.1f, true));
    }
    EXPECT_EQ(manager.ActiveCount(), 7u);
}

}  // namespace PuzzleTest
