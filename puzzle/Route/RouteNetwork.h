#pragma once
// A value snapshot of one segment's pipe network for the route solver: pipes and joints by index,
// in the orders the solver depends on (joints in slot order, NearPipes and connectorsInfo in join
// order). The solver writes the joints' liquids back into it.
#include <utility>
#include <vector>

#include "engine/core/base/BlockArena.h"
#include "puzzle/Route/InlineList.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

struct RouteNetwork {
    enum class PipeKind { Plain, Converter, Pump };

    struct PipeNode {
        float length = 1.f;
        LiquidType liquidConverter = LiquidType::None;
        PipeKind kind = PipeKind::Plain;
        // Lists held in the node up to a few entries, which is what a pipe has.
        InlineList<int, 4> joints;     // the pipe's own joints, in slot order
        InlineList<int, 4> nearPipes;  // one entry per join
        // (the neighbour's joint touching this pipe, the neighbour pipe), in join order
        InlineList<std::pair<int, int>, 4> connectorsInfo;
    };

    struct JointNode {
        LiquidType liquid = LiquidType::None;
        bool connected = false;
        bool effectEnabled = true;
        int owner = -1;  // the first pipe listing the joint; -1 for none
    };

    // A large network's tables are read at random by the walk: on huge pages that costs no TLB misses.
    template <class T>
    using Table = std::vector<T, engine::HugePageAllocator<T>>;
    Table<PipeNode> pipes;
    Table<JointNode> joints;

    // The pipe's first joint; -1 for a pipe without joints.
    int FirstJoint(int pipe) const {
        const auto& js = pipes[static_cast<size_t>(pipe)].joints;
        return js.empty() ? -1 : js.front();
    }
    // The liquid at a joint; None for -1.
    LiquidType LiquidAt(int joint) const {
        return joint < 0 ? LiquidType::None : joints[static_cast<size_t>(joint)].liquid;
    }
    // The joint of `pipe` that touches `from` (looked up in from's connectorsInfo); -1 when none.
    int GetNearConnector(int from, int pipe) const {
        for (const auto& [joint, owner] : pipes[static_cast<size_t>(from)].connectorsInfo)
            if (owner == pipe) return joint;
        return -1;
    }
    // Sets each joint's owner: the first pipe, in list order, whose joints hold it.
    void AssignOwners() {
        for (auto& j : joints) j.owner = -1;
        for (size_t p = 0; p < pipes.size(); ++p)
            for (int j : pipes[p].joints)
                if (joints[static_cast<size_t>(j)].owner < 0)
                    joints[static_cast<size_t>(j)].owner = static_cast<int>(p);
    }
};

}  // namespace Sprocklet::Pipes
