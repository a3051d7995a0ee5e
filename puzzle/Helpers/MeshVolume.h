#pragma once
// The volume a closed mesh encloses, from the signed volumes of its triangles against the origin.
#include <memory>
#include <vector>

#include "engine/core/math/Vector3.h"

namespace engine::render {
class Mesh;
}

namespace Vexo::HelperClasses {

class MeshVolume {
public:
    // Shared buffers a mesh is read into (room for 2000 entries each).
    static std::vector<engine::Vector3>& VerticesBuffer();
    static std::vector<int>& TrianglesBuffer();

    // The absolute enclosed volume; each triangle's signed volume times scale.
    static float Calculate(const engine::render::Mesh& mesh, float scale);
    // The summed signed volumes times scale; triangles whose indices fall outside the vertices count nothing.
    static float Calculate(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                           float scale);
    static float SignedVolumeOfTriangle(const engine::Vector3& p1, const engine::Vector3& p2,
                                        const engine::Vector3& p3);
};

}  // namespace Vexo::HelperClasses
