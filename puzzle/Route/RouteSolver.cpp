/*
 * Walks the pipe network outward from one pipe, writes the new liquids into the network's joints
 * and records each reached pipe and its joints in a plan. The two public walks differ in setup: a
 * fill starts from the liquid already in the start pipe, a drain first notes and clears it. Both
 * reset the shared queue, visited flags and plan through Begin, then hand over to CheckPipes. Each
 * step depends on the joints written by earlier steps, so the order in which pipes leave the queue
 * matters. The returned plan is the solver's own member, overwritten by the next walk.
 */
#include "puzzle/Route/RouteSolver.h"

#include <cmath>
#include <limits>

namespace Sprocklet::Pipes {

using PipeAction = RoutePlan::PipeAction;
using SpoutAction = RoutePlan::SpoutAction;

// The bound is eight of the smallest float steps, so any real pipe length or delay counts as
// nonzero; NaN does too.
bool RouteSolver::ApproximatelyZero(float value) {
    return std::fabs(value) < 8.f * std::numeric_limits<float>::denorm_min();
}

namespace {

void PrefetchNode(const RouteNetwork& network, int pipe) {
    const auto* node = &network.pipes[static_cast<size_t>(pipe)];
    __builtin_prefetch(node);
    __builtin_prefetch(&node->connectorsInfo);
}

// Calling data() reads the node itself to learn whether a list lives on the heap, so this pays off
// once PrefetchNode has brought the node in.
void PrefetchLists(const RouteNetwork& network, const RouteSolver::PipeInfo& next) {
    const auto& node = network.pipes[static_cast<size_t>(next.currentPipe)];
    __builtin_prefetch(node.joints.data());
    __builtin_prefetch(node.nearPipes.data());
    __builtin_prefetch(node.connectorsInfo.data());
}

}  // namespace

void RouteSolver::Begin(const RouteNetwork& network, int startPipe) {
    plan.Clear();
    plan.startPipe = startPipe;
    cachedPipes.assign(network.pipes.size(), 0);
    pipeQueue.Clear();
    // A start joint in no pipe gives an entry without a pipe, which reads as the empty queue.
    pipeQueue.Enqueue(0.f, startPipe < 0 ? PipeInfo{} : PipeInfo{startPipe, startPipe, 0.f});
    // Marked here because the start pipe is not enqueued by a neighbour; otherwise the first
    // neighbour would queue it again.
    if (startPipe >= 0) cachedPipes[static_cast<size_t>(startPipe)] = 1;
}

const RoutePlan& RouteSolver::GetActiveConnectors(RouteNetwork& network, int initialJoint, std::vector<char>& pending,
                                                  float waterSpeed) {
    // Relies on AssignOwners having run on this network; a joint without an owner gives -1 and an
    // empty plan.
    const int start = initialJoint < 0 ? -1 : network.joints[static_cast<size_t>(initialJoint)].owner;
    Begin(network, start);
    CheckPipes(network, false, initialJoint, pending, waterSpeed);
    return plan;
}

const RoutePlan& RouteSolver::GetInActiveConnectors(RouteNetwork& network, int joint, std::vector<char>& pending,
                                                    float waterSpeed) {
    const int start = joint < 0 ? -1 : network.joints[static_cast<size_t>(joint)].owner;
    Begin(network, start);
    // Set after Begin, whose Clear resets it to false.
    plan.drain = true;
    if (start >= 0)
        for (int j : network.pipes[static_cast<size_t>(start)].joints) {
            auto& node = network.joints[static_cast<size_t>(j)];
            plan.drainStartLiquids.push_back(node.liquid);
            node.liquid = LiquidType::None;
        }
    CheckPipes(network, true, joint, pending, waterSpeed);
    return plan;
}

void RouteSolver::CheckPipes(RouteNetwork& network, bool toRemove, int startJoint, std::vector<char>& pending,
                             float waterSpeed) {
    const int owner = plan.startPipe;
    for (;;) {
        const PipeInfo item = pipeQueue.Dequeue();
        // Real entries have a pipe index of 0 or more, so only an empty queue or a missing start
        // pipe matches.
        if (item == PipeInfo{}) {
            // The start pipe's flag is held until now because the CallOff test below reads it for
            // every pipe of the drain.
            if (toRemove && owner >= 0) {
                plan.dropStartEntryAtEnd = pending[static_cast<size_t>(owner)] != 0;
                pending[static_cast<size_t>(owner)] = 0;
            }
            return;
        }
        const int cur = item.currentPipe;
        const int prev = item.previousPipe;
        const auto& node = network.pipes[static_cast<size_t>(cur)];

        // cur's joints still hold the old liquid, prev's already the new one.
        const int curFirst = network.FirstJoint(cur);
        const LiquidType before = network.LiquidAt(curFirst);
        const LiquidType prevLiquid = cur == prev ? before : network.LiquidAt(item.previousFirstJoint);
        float d;
        // The start joints were cleared beforehand, so the comparison below would yield 0 and its
        // neighbours would begin draining without waiting for this pipe's length.
        if (toRemove && cur == prev)
            d = node.length;
        else
            d = before == prevLiquid ? 0.f : item.distance + node.length;

        // Marked when enqueued: the first discovery wins.
        for (int n : node.nearPipes) {
            if (cachedPipes[static_cast<size_t>(n)]) continue;
            pipeQueue.Enqueue(d, PipeInfo{n, cur, d, network.GetNearConnector(cur, n), curFirst});
            cachedPipes[static_cast<size_t>(n)] = 1;
            PrefetchNode(network, n);
        }
        // The walk goes in order of distance, which is no order in memory: the next pipe's lists are
        // asked for while this one is finished.
        if (const PipeInfo* next = pipeQueue.Peek()) PrefetchLists(network, *next);

        const LiquidType liquid = toRemove                                   ? LiquidType::None
                                  : node.liquidConverter != LiquidType::None ? node.liquidConverter
                                                                             : prevLiquid;

        RoutePlan::PipeStep step;
        step.pipe = cur;
        step.entryJoint = cur == prev ? startJoint : item.entryJoint;
        step.distance = item.distance;
        step.d = d;
        step.liquid = liquid;
        char& curPending = pending[static_cast<size_t>(cur)];
        // A start pipe or converter gets an action even when its liquid stays the same.
        if (before != liquid || cur == prev || node.kind == RouteNetwork::PipeKind::Converter) {
            if (toRemove && owner >= 0 && pending[static_cast<size_t>(owner)] && curPending) {
                step.action = PipeAction::CallOff;
                step.stopPending = true;
                step.removeEntry = cur != owner;
                if (step.removeEntry) curPending = 0;
            } else if (ApproximatelyZero(item.distance)) {
                // The effect drops the pipe's entry; an older pending call is not stopped and still fires.
                step.action = PipeAction::RunNow;
                curPending = 0;
            } else {
                // A fill replaces the pending call; a drain leaves it running and only takes its entry.
                step.action = PipeAction::Schedule;
                step.delay = item.distance / waterSpeed;
                step.stopPending = !toRemove && curPending != 0;
                curPending = 1;
            }
        }

        step.firstJoint = plan.joints.size();
        const float delay = d / waterSpeed;
        for (int j : node.joints) {
            auto& joint = network.joints[static_cast<size_t>(j)];
            // Pipes reached from here later read this value through previousFirstJoint as their
            // incoming liquid.
            joint.liquid = liquid;
            RoutePlan::JointStep js{j, liquid, SpoutAction::RemoveNow, delay};
            if (joint.connected) {
                js.spout = SpoutAction::RemoveNow;
            } else if (toRemove) {
                js.spout = SpoutAction::RemoveLater;
            } else {
                // Sees curPending as updated above: a pipe already holding the liquid has d 0, yet
                // its earlier fill may still be waiting.
                js.spout = !ApproximatelyZero(delay) ? SpoutAction::CreateLater
                           : curPending              ? SpoutAction::CreateAfterPending
                                                     : SpoutAction::CreateNow;
                plan.cachedConnectors.push_back(j);
            }
            plan.joints.push_back(js);
        }
        step.jointCount = plan.joints.size() - step.firstJoint;
        plan.pipes.push_back(step);
    }
}

}  // namespace Sprocklet::Pipes
