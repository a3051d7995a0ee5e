#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <stdexcept>

#include "puzzle/Route/InlineList.h"
#include "puzzle/Route/PointerIndex.h"
#include "puzzle/Route/PriorityQueue.h"
#include "puzzle/Route/RouteSolver.h"

namespace PuzzleTest {

using namespace Sprocklet::Pipes;
using Action = RoutePlan::PipeAction;
using Spout = RoutePlan::SpoutAction;

// Past its inline room the list moves to the heap; its own element pushed at that moment, copies,
// moves and a cleared list refilled keep their values in order.
TEST(InlineListTest, GrowsPastItsRoomAndKeepsOrderThroughCopyMoveAndErase) {
    InlineList<std::pair<int, int>, 2> list;
    list.emplace_back(1, 10);
    list.emplace_back(2, 20);
    list.push_back(list[0]);  // grows while reading its own inline element
    list.push_back(list[2]);  // grows again, from the heap
    list.emplace_back(5, 50);
    using Pairs = std::vector<std::pair<int, int>>;
    const Pairs all{{1, 10}, {2, 20}, {1, 10}, {1, 10}, {5, 50}};
    EXPECT_EQ(Pairs(list.begin(), list.end()), all);

    InlineList<std::pair<int, int>, 2> copy = list;
    InlineList<std::pair<int, int>, 2> moved = std::move(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Pairs(moved.begin(), moved.end()), all);
    copy.EraseIf([](const auto& v) { return v.first == 1; });
    EXPECT_EQ(Pairs(copy.begin(), copy.end()), (Pairs{{2, 20}, {5, 50}}));

    InlineList<int, 2> small;
    small.push_back(7);
    InlineList<int, 2> inlineMoved = std::move(small);
    EXPECT_EQ(inlineMoved.size(), 1u);
    EXPECT_EQ(inlineMoved.front(), 7);
    inlineMoved.clear();
    for (int i = 0; i < 3; ++i) inlineMoved.push_back(i);
    EXPECT_EQ(std::vector<int>(inlineMoved.begin(), inlineMoved.end()), (std::vector<int>{0, 1, 2}));
}

TEST(PriorityQueueTest, SmallestKeyFirstFifoPerKeyExactKeysDefaultWhenEmpty) {
    PriorityQueue<float, int> queue;
    EXPECT_EQ(queue.Dequeue(), 0);
    const float key = 0.1f + 0.2f;
    queue.Enqueue(2.f, 20);
    queue.Enqueue(key, 1);
    queue.Enqueue(2.f, 21);
    queue.Enqueue(std::nextafter(key, 1.f), 2);  // one bit further: a key of its own, after `key`
    queue.Enqueue(key, 3);
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) out.push_back(queue.Dequeue());
    EXPECT_EQ(out, (std::vector<int>{1, 3, 2, 20, 21}));
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_TRUE(queue.Empty());
}

// Deep enough for several levels of the heap, with keys repeated many times and dequeues between the
// enqueues: the order is the one a sorted map of FIFO lists gives.
TEST(PriorityQueueTest, ManyTiedKeysInterleavedMatchASortedMapOfFifoLists) {
    PriorityQueue<float, int> queue;
    std::map<float, std::deque<int>> reference;
    std::mt19937 rng(3);
    std::vector<int> got, expected;
    auto takeOne = [&] {
        got.push_back(queue.Dequeue());
        auto first = reference.begin();
        expected.push_back(first->second.front());
        first->second.pop_front();
        if (first->second.empty()) reference.erase(first);
    };
    for (int v = 1; v <= 3000; ++v) {
        const float key = static_cast<float>(rng() % 40) * 0.25f;
        queue.Enqueue(key, v);
        reference[key].push_back(v);
        if (rng() % 3 == 0) takeOne();
    }
    while (!reference.empty()) takeOne();
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Dequeue(), 0);
}

// Keys in one block of memory crowd neighbouring slots; the table grows past its first room, keeps the
// first index given to a key, and forgets everything on Clear while keeping its room.
TEST(PointerIndexTest, FirstIndexKeptAcrossGrowthAndClearForgets) {
    std::vector<std::int64_t> objects(5000);
    PointerIndex index;
    EXPECT_EQ(index.Find(&objects[0]), -1);  // never cleared: empty, not a crash
    index.Clear(4);
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(index.Insert(&objects[static_cast<size_t>(i)], i), std::make_pair(i, true));
    EXPECT_EQ(index.Insert(&objects[7], 99), std::make_pair(7, false));
    EXPECT_EQ(index.Size(), 5000u);
    bool allFound = true;
    for (int i = 0; i < 5000; ++i) allFound = allFound && index.Find(&objects[static_cast<size_t>(i)]) == i;
    EXPECT_TRUE(allFound);
    EXPECT_EQ(index.Find(nullptr), -1);
    std::int64_t outside = 0;
    EXPECT_EQ(index.Find(&outside), -1);
    index.Clear(10);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(&objects[7]), -1);
    EXPECT_EQ(index.Insert(&objects[7], 0), std::make_pair(0, true));
}

// A hand-built network: pipes with open joints, joined joint to joint.
struct Net {
    RouteNetwork net;
    std::vector<char> pending;

    int Pipe(int joints, float length = 1.f, LiquidType converter = LiquidType::None,
             RouteNetwork::PipeKind kind = RouteNetwork::PipeKind::Plain) {
        RouteNetwork::PipeNode node;
        node.length = length;
        node.liquidConverter = converter;
        node.kind = kind;
        for (int i = 0; i < joints; ++i) {
            node.joints.push_back(static_cast<int>(net.joints.size()));
            net.joints.emplace_back();
        }
        net.pipes.push_back(node);
        pending.push_back(0);
        net.AssignOwners();
        return static_cast<int>(net.pipes.size()) - 1;
    }
    int J(int pipe, int i) const { return net.pipes[static_cast<size_t>(pipe)].joints[static_cast<size_t>(i)]; }
    // Joint ia of a touches joint ib of b.
    void Join(int a, int ia, int b, int ib) {
        auto& pa = net.pipes[static_cast<size_t>(a)];
        auto& pb = net.pipes[static_cast<size_t>(b)];
        pa.nearPipes.push_back(b);
        pa.connectorsInfo.emplace_back(J(b, ib), b);
        pb.nearPipes.push_back(a);
        pb.connectorsInfo.emplace_back(J(a, ia), a);
        net.joints[static_cast<size_t>(J(a, ia))].connected = true;
        net.joints[static_cast<size_t>(J(b, ib))].connected = true;
    }
    LiquidType Liquid(int joint) const { return net.joints[static_cast<size_t>(joint)].liquid; }
};

const RoutePlan::PipeStep& StepOf(const RoutePlan& plan, int pipe) {
    for (const auto& s : plan.pipes)
        if (s.pipe == pipe) return s;
    throw std::runtime_error("pipe not reached");
}
const RoutePlan::JointStep& JointOf(const RoutePlan& plan, int joint) {
    for (const auto& s : plan.joints)
        if (s.joint == joint) return s;
    throw std::runtime_error("joint not reached");
}

class RouteSolverTest : public ::testing::Test {
protected:
    // source (Water) -> A -> B, lengths 1; each has one open joint besides its joins.
    void Chain() {
        src = n.Pipe(2, 1.f, LiquidType::Water);
        a = n.Pipe(3);
        b = n.Pipe(2);
        n.Join(src, 1, a, 0);
        n.Join(a, 1, b, 0);
    }
    const RoutePlan& Fill() { return solver.GetActiveConnectors(n.net, n.J(src, 0), n.pending, 2.f); }

    Net n;
    RouteSolver solver;
    int src = -1, a = -1, b = -1;
};

TEST_F(RouteSolverTest, AChainFillsInOrderOfDistance) {
    Chain();
    const RoutePlan& plan = Fill();
    ASSERT_EQ(plan.pipes.size(), 3u);
    const auto& s = StepOf(plan, src);
    EXPECT_EQ(s.action, Action::RunNow);  // fills from 0 s, for Length / speed = 0.5 s (the view's tween)
    EXPECT_EQ(s.entryJoint, n.J(src, 0));
    EXPECT_EQ(JointOf(plan, n.J(src, 0)).spout, Spout::CreateNow);
    EXPECT_EQ(JointOf(plan, n.J(src, 1)).spout, Spout::RemoveNow);

    const auto& sa = StepOf(plan, a);
    EXPECT_EQ(sa.action, Action::RunNow);  // the source contributes distance 0
    EXPECT_EQ(sa.entryJoint, n.J(a, 0));
    EXPECT_EQ(JointOf(plan, n.J(a, 2)).spout, Spout::CreateLater);
    EXPECT_FLOAT_EQ(JointOf(plan, n.J(a, 2)).delay, 0.5f);

    const auto& sb = StepOf(plan, b);
    EXPECT_EQ(sb.action, Action::Schedule);
    EXPECT_FLOAT_EQ(sb.delay, 0.5f);
    EXPECT_FLOAT_EQ(JointOf(plan, n.J(b, 1)).delay, 1.f);
    EXPECT_EQ(n.pending[static_cast<size_t>(b)], 1);
    for (const auto& j : n.net.joints) EXPECT_EQ(j.liquid, LiquidType::Water);
    EXPECT_EQ(std::vector<int>(plan.cachedConnectors.begin(), plan.cachedConnectors.end()),
              (std::vector<int>{n.J(src, 0), n.J(a, 2), n.J(b, 1)}));
}

TEST_F(RouteSolverTest, EqualDistancesGoInNearPipesOrderAndTheFirstDiscoveryWins) {
    src = n.Pipe(3, 1.f, LiquidType::Water);
    const int x = n.Pipe(2), y = n.Pipe(2, 0.5f), z = n.Pipe(2);
    n.Join(src, 1, x, 0);
    n.Join(src, 2, y, 0);
    n.Join(y, 1, z, 1);  // y joins z first, but x is dequeued first
    n.Join(x, 1, z, 0);
    const RoutePlan& plan = Fill();
    std::vector<int> order;
    for (const auto& s : plan.pipes) order.push_back(s.pipe);
    EXPECT_EQ(order, (std::vector<int>{src, x, y, z}));
    // z is reached from x at distance 1 although y offers 0.5: it was marked when x enqueued it.
    EXPECT_EQ(StepOf(plan, z).entryJoint, n.J(z, 0));
    EXPECT_FLOAT_EQ(StepOf(plan, z).distance, 1.f);
}

TEST_F(RouteSolverTest, AConverterChangesTheLiquidDownstreamAndFillsOnEveryUpdate) {
    src = n.Pipe(2, 1.f, LiquidType::Water);
    const int conv = n.Pipe(2, 1.f, LiquidType::Acid, RouteNetwork::PipeKind::Converter);
    const int out = n.Pipe(2);
    n.Join(src, 1, conv, 0);
    n.Join(conv, 1, out, 0);
    Fill();
    EXPECT_EQ(n.Liquid(n.J(src, 0)), LiquidType::Water);
    EXPECT_EQ(n.Liquid(n.J(conv, 0)), LiquidType::Acid);
    EXPECT_EQ(n.Liquid(n.J(out, 1)), LiquidType::Acid);
    n.pending.assign(n.pending.size(), 0);
    const RoutePlan& again = Fill();
    EXPECT_NE(StepOf(again, conv).action, Action::None);
    EXPECT_EQ(StepOf(again, out).action, Action::None);
}

TEST_F(RouteSolverTest, AReconnectedFilledBranchIsPassedAtDistanceZero) {
    Chain();
    Fill();
    n.pending.assign(n.pending.size(), 0);
    const int c = n.Pipe(2);
    n.Join(b, 1, c, 0);
    const RoutePlan& plan = Fill();
    EXPECT_EQ(StepOf(plan, a).action, Action::None);
    EXPECT_EQ(StepOf(plan, b).action, Action::None);
    EXPECT_FLOAT_EQ(StepOf(plan, b).d, 0.f);
    EXPECT_EQ(StepOf(plan, c).action, Action::RunNow);  // the frontier starts at the filled branch
    EXPECT_FLOAT_EQ(JointOf(plan, n.J(c, 1)).delay, 0.5f);
}

TEST_F(RouteSolverTest, DrainingFromACutJointEmptiesItsSideAndRemovesSpoutsByDistance) {
    Chain();
    Fill();
    n.pending.assign(n.pending.size(), 0);
    // b's far joint was a pouring hose end; cutting it drains from there.
    const RoutePlan& plan = solver.GetInActiveConnectors(n.net, n.J(b, 1), n.pending, 2.f);
    EXPECT_TRUE(plan.drain);
    EXPECT_EQ(plan.drainStartLiquids, (std::vector<LiquidType>{LiquidType::Water, LiquidType::Water}));
    EXPECT_EQ(StepOf(plan, b).action, Action::RunNow);  // the release starts at once
    EXPECT_EQ(StepOf(plan, b).entryJoint, n.J(b, 1));
    EXPECT_EQ(StepOf(plan, a).action, Action::Schedule);
    EXPECT_FLOAT_EQ(StepOf(plan, a).delay, 0.5f);
    EXPECT_EQ(JointOf(plan, n.J(a, 2)).spout, Spout::RemoveLater);
    EXPECT_FLOAT_EQ(JointOf(plan, n.J(a, 2)).delay, 1.f);
    for (const auto& j : n.net.joints) EXPECT_EQ(j.liquid, LiquidType::None);
}

TEST_F(RouteSolverTest, ADrainMeetingPendingFillsCallsThemOff) {
    Chain();
    const int c = n.Pipe(2);
    n.Join(b, 1, c, 0);
    Fill();  // b and c pending
    ASSERT_EQ(n.pending[static_cast<size_t>(b)], 1);
    ASSERT_EQ(n.pending[static_cast<size_t>(c)], 1);
    const RoutePlan& plan = solver.GetInActiveConnectors(n.net, n.J(b, 1), n.pending, 2.f);
    EXPECT_EQ(StepOf(plan, b).action, Action::CallOff);
    EXPECT_FALSE(StepOf(plan, b).removeEntry);  // the start pipe's entry goes when the walk ends
    EXPECT_EQ(StepOf(plan, c).action, Action::CallOff);
    EXPECT_TRUE(StepOf(plan, c).removeEntry);
    EXPECT_EQ(StepOf(plan, a).action, Action::Schedule);  // a had no pending call: it is released
    EXPECT_TRUE(plan.dropStartEntryAtEnd);
    EXPECT_EQ(n.pending, (std::vector<char>{1, 1, 0, 0}));  // the walk goes on through a to the source
}

// Only a fill that schedules a pipe stops the pipe's older call; running at once or a drain's
// schedule leaves it running (its entry is taken over).
TEST_F(RouteSolverTest, OnlyAScheduledFillStopsAnOlderPendingCall) {
    Chain();
    n.pending.assign(n.pending.size(), 1);
    const RoutePlan& fill = Fill();
    EXPECT_EQ(StepOf(fill, src).action, Action::RunNow);
    EXPECT_FALSE(StepOf(fill, src).stopPending);
    EXPECT_EQ(StepOf(fill, a).action, Action::RunNow);
    EXPECT_FALSE(StepOf(fill, a).stopPending);
    EXPECT_EQ(n.pending[static_cast<size_t>(a)], 0) << "the effect takes the entry";
    EXPECT_EQ(StepOf(fill, b).action, Action::Schedule);
    EXPECT_TRUE(StepOf(fill, b).stopPending);

    n.pending.assign(n.pending.size(), 0);
    n.pending[static_cast<size_t>(a)] = 1;  // the drain's start pipe b has none: nothing is called off
    const RoutePlan& drain = solver.GetInActiveConnectors(n.net, n.J(b, 1), n.pending, 2.f);
    EXPECT_EQ(StepOf(drain, a).action, Action::Schedule);
    EXPECT_FALSE(StepOf(drain, a).stopPending);
    EXPECT_EQ(n.pending[static_cast<size_t>(a)], 1);
}

TEST_F(RouteSolverTest, AStartJointInNoPipeReachesNothing) {
    Chain();
    n.net.joints.emplace_back();  // owned by no pipe
    const RoutePlan& plan =
        solver.GetActiveConnectors(n.net, static_cast<int>(n.net.joints.size()) - 1, n.pending, 2.f);
    EXPECT_TRUE(plan.pipes.empty());
    EXPECT_EQ(n.Liquid(n.J(a, 0)), LiquidType::None);
}

}  // namespace PuzzleTest
