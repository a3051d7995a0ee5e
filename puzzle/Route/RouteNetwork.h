#pragma once
// A value snapshot of one segment's pipe network for the route solver: pipes and joints by index,
// in the orders the solver depends on (joints in slot order, NearPipes and connectorsInfo in join
// order). The solver writes the joints' liquids back into it.
#include <utility>
#include <vector>

#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

struct RouteNetwork {
    enum class PipeKind { Plain, Converter, Pump };

    struct PipeNode {
        float length = 1.f;
        LiquidType liquidConverter = LiquidType::None;
        PipeKind kind = PipeKind::Plain;
        std::vector<int> joints;     // the pipe's own joints, in slot order
        std::vector<int> nearPipes;  // one entry per join
        // (the neighbour's joint touching this pipe, the neighbour pipe), in join order
        std::vector<std::pair<int, int>> connectorsInfo;
    };

    struct JointNode {
        LiquidType liquid = LiquidType::None;
        bool connected = false;
        bool effectEnabled = true;
        int owner = -1;  // the first pipe listing the joint; -1 for none
    };

    std::vector<PipeNode> pipes;
    std::vector<JointNode> joints;

    // The liquid of the pipe's first joint; None for a pipe without joints.
    LiquidType LiquidInPipe(int pipe) const {
        const auto& js = pipes[static_cast<size_t>(pipe)].joints;
        return js.empty() ? LiquidType::None : joints[static_cast<size_t>(js.front())].liquid;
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
