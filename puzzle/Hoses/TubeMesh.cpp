/*
 * Generates the hose's ribbed tube as rings of vertices along x, then stitches neighbouring rings
 * into triangles. Even steps use the first radius and odd steps the second, which makes the ribs.
 */
#include "puzzle/Hoses/TubeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sprocklet::Pipes {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::render::Mesh> TubeMesh::CreateMesh(int precission, float radius1, float radius2) {
    constexpr int RingVertices = 17;
    constexpr int Sides = RingVertices - 1;
    // At least one step is needed, because the step count divides x below.
    precission = std::max(precission, 1);
    // Each step from 0 to precission inclusive adds two rings: a value of 4 gives 10 rings and 170
    // vertices.
    const int rings = 2 * (precission + 1);
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    vertices.reserve(static_cast<size_t>(rings) * RingVertices);
    normals.reserve(vertices.capacity());
    uv.reserve(vertices.capacity());
    for (int s = 0; s <= precission; ++s) {
        const bool isEven = s % 2 == 0;
        const float r = isEven ? radius1 : radius2;
        float x = static_cast<float>(s) / static_cast<float>(precission);
        float d = isEven ? 0.25f : -0.25f;
        for (int ring = 0; ring < 2; ++ring) {
            if (ring == 1) {
                // The second ring sits a third of a step further on at the same radius, forming
                // the flat of the rib; the slope to the next radius fills the rest. With 4 steps,
                // step 1 has rings at 0.25 and 0.3325.
                x += 0.33f / static_cast<float>(precission);
                d = -d;
            }
            for (int k = 0; k < RingVertices; ++k) {
                const float theta = static_cast<float>(k) / Sides * 2.f * std::numbers::pi_v<float>;
                const float sin = std::sin(theta), cos = std::cos(theta);
                vertices.emplace_back(x, r * sin, -r * cos);
                normals.emplace_back(d, -sin, cos);
                uv.emplace_back(static_cast<float>(k) / Sides, x);
            }
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(2 * precission) * Sides * 6);
    // Stops at the first ring of the last step, so the surface ends at x = 1 and the final ring
    // has vertices but no triangles.
    for (int ring = 0; ring < 2 * precission; ++ring)
        for (int k = 0; k < Sides; ++k) {
            const int a = ring * RingVertices + k;
            // The offsets 17 and 18 are the same and the next vertex one ring on, so they must
            // change together with RingVertices.
            triangles.insert(triangles.end(), {a, a + 1, a + 18, a, a + 18, a + 17});
        }
    auto mesh = std::make_shared<engine::render::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Sprocklet::Pipes
