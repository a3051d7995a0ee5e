#pragma once
// What one walk of the route solver decided, in walk order: per reached pipe its entry joint,
// distances, liquid and what happens to its fill animation; per joint of that pipe its liquid, its
// spout and the delay of its final check. WaterEffectController applies it to the scene.
#include <cstddef>
#include <vector>

#include "engine/core/base/BlockArena.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

struct RoutePlan {
    enum class PipeAction {
        None,      // the pipe already holds the liquid: no animation
        RunNow,    // the pipe effect runs at once
        Schedule,  // the pipe effect runs after `delay` seconds (scaled)
        CallOff,   // a drain met the pipe's pending fill: it is stopped, nothing is animated
    };
    enum class SpoutAction {
        RemoveNow,           // the joint is connected: its spout goes at once
        RemoveLater,         // drain: the spout goes after `delay` seconds (unscaled)
        CreateNow,           // fill, the liquid is there and the pipe has no pending fill
        CreateAfterPending,  // fill, distance 0 but the pipe's own fill is pending: after it plus the crossing
        CreateLater,         // fill: after `delay` seconds (unscaled)
    };

    struct JointStep {
        int joint = -1;
        LiquidType liquid = LiquidType::None;
        SpoutAction spout = SpoutAction::RemoveNow;
        // Of the spout action and of the joint's final check: d / waterSpeed, unscaled.
        float delay = 0.f;
    };

    struct PipeStep {
        int pipe = -1;
        int entryJoint = -1;
        float distance = 0.f;  // where the liquid reaches the pipe's start
        float d = 0.f;         // where it reaches the far end
        LiquidType liquid = LiquidType::None;
        PipeAction action = PipeAction::None;
        float delay = 0.f;           // Schedule: distance / waterSpeed
        bool stopPending = false;    // the pipe's earlier pending call is stopped first (fill, Schedule)
        bool removeEntry = false;    // CallOff: the pending entry is dropped (kept for the drain's own start pipe)
        std::size_t firstJoint = 0;  // this pipe's joints in `joints`
        std::size_t jointCount = 0;
    };

    bool drain = false;
    int startPipe = -1;
    // Drain: the start pipe's joints' liquids before they were cleared (sand segments forget them).
    std::vector<LiquidType> drainStartLiquids;
    // Drain: the start pipe's pending entry is dropped when the walk ends (its call keeps running).
    bool dropStartEntryAtEnd = false;
    // Megabytes on a large network, written and read once per walk: on huge pages.
    template <class T>
    using Steps = std::vector<T, engine::HugePageAllocator<T>>;
    Steps<PipeStep> pipes;
    Steps<JointStep> joints;
    // Fill: the open joints reached.
    Steps<int> cachedConnectors;

    void Clear() {
        drain = false;
        startPipe = -1;
        drainStartLiquids.clear();
        dropStartEntryAtEnd = false;
        pipes.clear();
        joints.clear();
        cachedConnectors.clear();
    }
};

}  // namespace Sprocklet::Pipes
