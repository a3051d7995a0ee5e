#pragma once
// Where the hose hint's hand starts and ends: the free end of the hose nearest the first connector,
// and the open joint nearest that end; both converted to the UI canvas.
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Sprocklet::Pipes {
class BaseConnector;
class CorrugatedHose;
class Pipe;
}  // namespace Sprocklet::Pipes
namespace engine::scene {
class Transform;
}

class TutorialCalculator {
public:
    using PipeList = std::vector<engine::scene::Ref<Sprocklet::Pipes::Pipe>>;

    bool TryCalculatePathPoints(const PipeList& pipes, Sprocklet::Pipes::BaseConnector* initialConnector,
                                engine::Vector3& start, engine::Vector3& end) const;
    // Breadth-first over the pipes' neighbours, each frontier walked from its last entry.
    Sprocklet::Pipes::CorrugatedHose* GetFirstHose(Sprocklet::Pipes::Pipe* pipe, int pipesCount) const;
    // Two world points as local points on the UI canvas; false (logged) without cameras.
    bool CountPoints(const engine::Vector3& from, const engine::Vector3& to, engine::Vector3& start,
                     engine::Vector3& end) const;
    // One world point as a local point on the UI canvas.
    static bool ToCanvas(const engine::Vector3& world, engine::Vector3& local);
};
