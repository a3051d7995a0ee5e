#pragma once
// The unit corrugated tube along x from 0 to 1 that the hose shader bends along the rope's spline:
// per step two rings of 17 vertices (the last repeats the first at u = 1), alternating radii.
#include <memory>

#include "engine/render/Mesh.h"

namespace Sprocklet::Pipes {

class TubeMesh {
public:
    static std::shared_ptr<engine::render::Mesh> CreateMesh(int precission, float radius1, float radius2);
};

}  // namespace Sprocklet::Pipes
