#pragma once
// The pure route core: the fill walk from the source and the drain walk from a cut joint over a
// RouteNetwork, in order of distance. It needs no scene, which keeps it testable and measurable.
#include <vector>

#include "puzzle/Route/PriorityQueue.h"
#include "puzzle/Route/RouteNetwork.h"
#include "puzzle/Route/RoutePlan.h"

namespace Sprocklet::Pipes {

class RouteSolver {
public:
    // One queue entry: the pipe reached, the pipe the liquid comes from (the start pipe is its own
    // previous pipe) and where the liquid reaches the pipe's start. Noted while the previous pipe is
    // at hand, so the step reads no more of it: the joint it enters by (the reached pipe's joint
    // touching the previous one) and the previous pipe's first joint (-1: none). The default value
    // means empty.
    struct PipeInfo {
        int currentPipe = -1;
        int previousPipe = -1;
        float distance = 0.f;
        int entryJoint = -1;
        int previousFirstJoint = -1;
        bool operator==(const PipeInfo&) const = default;
    };

    // True when the engine's approximate comparison with 0 holds: in effect exactly zero.
    static bool ApproximatelyZero(float value);

    // The fill walk from the pipe owning `initialJoint`. `pending` (one flag per pipe: a fill or
    // release call is waiting) is updated as the plan changes it; the joints' liquids in `network`
    // are set. Returns the plan, valid until the next walk.
    const RoutePlan& GetActiveConnectors(RouteNetwork& network, int initialJoint, std::vector<char>& pending,
                                         float waterSpeed);
    // The drain walk from `joint`.
    const RoutePlan& GetInActiveConnectors(RouteNetwork& network, int joint, std::vector<char>& pending,
                                           float waterSpeed);

private:
    // One walk step per dequeued pipe until the queue is empty.
    void CheckPipes(RouteNetwork& network, bool toRemove, int startJoint, std::vector<char>& pending, float waterSpeed);
    void Begin(const RouteNetwork& network, int startPipe);

    PriorityQueue<float, PipeInfo> pipeQueue;
    std::vector<char> cachedPipes;
    RoutePlan plan;
};

}  // namespace Sprocklet::Pipes
