/*
 * Builds the mesh in one vertex list shared by three blocks, bottom cap, top cap and side, and
 * then joins them with triangles that index into it. The rim is stored separately for the caps and
 * the side because a vertex carries a single normal: caps point down or up, the side points
 * outwards. The index arithmetic at the end relies on the order in which the blocks were added.
 */
#include "puzzle/Helpers/ProceduralCylinder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace Vexo::HelperClasses {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::render::Mesh> ProceduralCylinder::Create(float height, float radius, int nbSides) {
    if (nbSides < 3) {
        engine::Log::Error("ProceduralCylinder: " + std::to_string(nbSides) + " sides, 3 used");
        nbSides = 3;
    }
    const size_t n = static_cast<size_t>(nbSides);
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // The modulo gives column n exactly the angle of column 0, so the side closes without a
    // rounding gap. With 4 sides, i = 1 is a quarter turn, about (0, 1).
    const auto ring = [&](size_t i) {
        const float a = 2.f * engine::Mathf::PI * static_cast<float>(i % n) / static_cast<float>(n);
        return Vector2(std::cos(a), std::sin(a));
    };
    // Maps the unit circle from [-1, 1] to [0, 1]: the rim point (1, 0) gets the texture
    // coordinate (1, 0.5).
    const auto capUv = [](Vector2 c) { return Vector2(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f); };

    // Bottom cap: centre then the ring, facing down.
    const int bottom = 0;
    vertices.emplace_back(0.f, 0.f, 0.f);
    normals.push_back(Vector3::Down());
    uv.emplace_back(0.5f, 0.5f);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 c = ring(i);
        vertices.emplace_back(c.x * radius, 0.f, c.y * radius);
        normals.push_back(Vector3::Down());
        uv.push_back(capUv(c));
    }
    // Top cap, facing up.
    const int top = static_cast<int>(vertices.size());
    vertices.emplace_back(0.f, height, 0.f);
    normals.push_back(Vector3::Up());
    uv.emplace_back(0.5f, 0.5f);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 c = ring(i);
        vertices.emplace_back(c.x * radius, height, c.y * radius);
        normals.push_back(Vector3::Up());
        uv.push_back(capUv(c));
    }
    // Side: n + 1 columns (the seam repeated), bottom and top, facing out.
    const int side = static_cast<int>(vertices.size());
    // The last column repeats the first one's position but has u = 1 instead of 0; sharing them
    // would squeeze the whole texture backwards into the last side.
    for (size_t i = 0; i <= n; ++i) {
        const Vector2 c = ring(i);
        const Vector3 out(c.x, 0.f, c.y);
        const float u = static_cast<float>(i) / static_cast<float>(n);
        vertices.emplace_back(c.x * radius, 0.f, c.y * radius);
        normals.push_back(out);
        uv.emplace_back(u, 0.f);
        vertices.emplace_back(c.x * radius, height, c.y * radius);
        normals.push_back(out);
        uv.emplace_back(u, 1.f);
    }

    const int ni = nbSides;
    for (int i = 0; i < ni; ++i) {
        // Only the caps wrap round to their first rim vertex; the side has its extra column to run
        // into.
        const int next = (i + 1) % ni;
        // Seen from below the bottom fan turns the other way round.
        triangles.insert(triangles.end(), {bottom, bottom + 1 + i, bottom + 1 + next});
        triangles.insert(triangles.end(), {top, top + 1 + next, top + 1 + i});
        // Each side column holds a bottom and a top vertex, hence the stride of 2. With 4 sides
        // the side starts at 10, so i = 3 uses 16 to 19, the last of the 20 vertices.
        const int b0 = side + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        triangles.insert(triangles.end(), {b0, t0, t1, b0, t1, b1});
    }

    auto mesh = std::make_shared<engine::render::Mesh>();
    mesh->SetName("ProceduralCylinder");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Vexo::HelperClasses
