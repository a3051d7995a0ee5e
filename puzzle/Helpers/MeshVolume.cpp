/*
 * Measures a mesh by adding up the signed tetrahedra between the origin and each triangle. On a
 * closed mesh with consistent winding the parts outside the surface cancel, leaving the enclosed
 * volume.
 */
#include "puzzle/Helpers/MeshVolume.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace Vexo::HelperClasses {

// Both buffers are shared by all calls and keep their capacity between them. The next mesh
// overwrites their contents, so calculations must not overlap.
std::vector<engine::Vector3>& MeshVolume::VerticesBuffer() {
    static std::vector<engine::Vector3> buffer = [] {
        std::vector<engine::Vector3> b;
        b.reserve(2000);
        return b;
    }();
    return buffer;
}

std::vector<int>& MeshVolume::TrianglesBuffer() {
    static std::vector<int> buffer = [] {
        std::vector<int> b;
        b.reserve(2000);
        return b;
    }();
    return buffer;
}

// det of the columns (p1, 1), (p2, 1), (p3, 1), (0, 0, 0, 1), over 6: the triple product p1 . (p2 x p3) / 6.
float MeshVolume::SignedVolumeOfTriangle(const engine::Vector3& p1, const engine::Vector3& p2,
                                         const engine::Vector3& p3) {
    const float v321 = p3.x * p2.y * p1.z;
    const float v231 = p2.x * p3.y * p1.z;
    const float v312 = p3.x * p1.y * p2.z;
    const float v132 = p1.x * p3.y * p2.z;
    const float v213 = p2.x * p1.y * p3.z;
    const float v123 = p1.x * p2.y * p3.z;
    // For (1,0,0), (0,1,0), (0,0,1) only v123 is 1, giving 1/6; swapping the last two points gives
    // -1/6.
    return (-v321 + v231 + v312 - v132 - v213 + v123) / 6.f;
}

// Returns the signed sum. The scale multiplies volume, not length: for a mesh drawn twice as
// large, pass 8.
float MeshVolume::Calculate(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles,
                            float scale) {
    float volume = 0.f;
    const int count = static_cast<int>(vertices.size());
    // Comparing i + 2 drops leftover indices: 7 of them give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index outside the vertex list adds nothing.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        volume += SignedVolumeOfTriangle(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)],
                                         vertices[static_cast<size_t>(c)]) *
                  scale;
    }
    return volume;
}

float MeshVolume::Calculate(const engine::render::Mesh& mesh, float scale) {
    auto& vertices = VerticesBuffer();
    auto& triangles = TrianglesBuffer();
    vertices.assign(mesh.Vertices().begin(), mesh.Vertices().end());
    float volume = 0.f;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const auto& t = mesh.GetTriangles(sub);
        triangles.assign(t.begin(), t.end());
        volume += Calculate(vertices, triangles, scale);
    }
    // The sign is dropped only after all submeshes are added, because partial sums may have to
    // cancel each other.
    return std::fabs(volume);
}

}  // namespace Vexo::HelperClasses
