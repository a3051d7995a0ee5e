/*
 * Keeps a mesh's arrays consistent while they are replaced one at a time, and builds meshes by
 * joining others or filling a polygon. Vertices come first, because the other arrays are checked
 * against their count. SetTriangles and CombineMeshes refresh the bounds, whereas new vertices
 * alone leave them as they were until RecalculateBounds is called. The methods that change the
 * arrays also raise version_, so a change can be noticed by comparing versions.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"

namespace engine::render {

// Zero is accepted, which lets a caller remove an optional array.
void Mesh::CheckLength(size_t length, const char* param) const {
    if (length != 0 && length != vertices_.size())
        throw ArgumentException("The array must have as many elements as the mesh has vertices.", param);
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const size_t n = vertices.size();
    vertices_ = std::move(vertices);
    // Arrays of the same length are kept, so moving the vertices of a deforming mesh leaves its
    // uvs and colours in place. Its normals also stay as they were until set or recalculated.
    if (normals_.size() != n) normals_.clear();
    if (uv_.size() != n) uv_.clear();
    if (colors_.size() != n) colors_.clear();
    // One index past the end empties its whole sub-mesh, but the sub-mesh itself stays, so the
    // numbering holds. With 3 vertices left, a sub-mesh of 0, 1, 2 survives and one of 0, 2, 3 is
    // emptied.
    for (auto& tris : subMeshes_)
        if (std::any_of(tris.begin(), tris.end(), [n](int i) { return static_cast<size_t>(i) >= n; })) tris.clear();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckLength(normals.size(), "normals");
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    CheckLength(uv.size(), "uv");
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckLength(colors.size(), "colors");
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) throw ArgumentOutOfRangeException("value", "A mesh has at least one sub-mesh.");
    subMeshes_.resize(static_cast<size_t>(count));
    ++version_;
}

std::vector<int> Mesh::Triangles() const {
    std::vector<int> all;
    for (const auto& tris : subMeshes_) all.insert(all.end(), tris.begin(), tris.end());
    return all;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) throw ArgumentOutOfRangeException("submesh", "No such sub-mesh.");
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) throw ArgumentOutOfRangeException("submesh", "No such sub-mesh.");
    if (triangles.size() % 3 != 0)
        throw ArgumentException("The number of triangle indices must be a multiple of 3.", "triangles");
    const int n = VertexCount();
    for (int i : triangles)
        if (i < 0 || i >= n)
            throw ArgumentException("Triangle indices must refer to existing vertices; set the vertices first.",
                                    "triangles");
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    // This replaces bounds set by hand, so call SetBounds after the triangles are set.
    RecalculateBounds();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::Zero());
    for (const auto& tris : subMeshes_)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Clockwise triangles seen from the front, as the renderer culls: the normal faces the viewer.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is twice as long as the triangle's area, so adding it unnormalised
            // gives larger triangles more weight.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (Vector3& n : normals) n = n.Normalized();
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh remains, so SetTriangles with its default sub-mesh 0 still works.
    subMeshes_.assign(1, {});
    bounds_ = {};
    ++version_;
}

void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subMeshes;
    bool allNormals = true, allUv = true, allColors = true;
    // An array survives only if every mesh given has it in full, since a partial one would not
    // match the joined vertices. This must be known before the first vertex is added.
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        allNormals = allNormals && m.normals_.size() == m.vertices_.size();
        allUv = allUv && m.uv_.size() == m.vertices_.size();
        allColors = allColors && m.colors_.size() == m.vertices_.size();
    }
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        if (ci.subMeshIndex < 0 || ci.subMeshIndex >= m.SubMeshCount()) continue;
        // Indices shift by the vertices already joined: after a mesh of 4 vertices, index 2 of the
        // next becomes 6. All vertices of an instance are copied, even those its chosen sub-mesh
        // does not use.
        const int base = static_cast<int>(vertices.size());
        for (size_t i = 0; i < m.vertices_.size(); ++i) {
            vertices.push_back(useMatrices ? ci.transform.MultiplyPoint3x4(m.vertices_[i]) : m.vertices_[i]);
            if (allNormals)
                normals.push_back(useMatrices ? ci.transform.MultiplyVector(m.normals_[i]).Normalized()
                                              : m.normals_[i]);
            if (allUv) uv.push_back(m.uv_[i]);
            if (allColors) colors.push_back(m.colors_[i]);
        }
        // Skipped instances add no sub-mesh, so without merging a sub-mesh number can be lower
        // than its instance's position.
        if (!mergeSubMeshes || subMeshes.empty()) subMeshes.emplace_back();
        for (int index : m.subMeshes_[static_cast<size_t>(ci.subMeshIndex)]) subMeshes.back().push_back(base + index);
    }
    if (subMeshes.empty()) subMeshes.emplace_back();
    // The result is built in locals up to here, so this mesh may itself be one of the instances.
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uv_ = std::move(uv);
    colors_ = std::move(colors);
    subMeshes_ = std::move(subMeshes);
    RecalculateBounds();
    ++version_;
}

namespace {
// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise, 0 when
// the points lie on one line.
float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    // A point on an edge gives 0 and counts as inside, so it keeps the ear from being clipped.
    return d1 >= 0.f && d2 >= 0.f && d3 >= 0.f;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::FromPolygon(std::span<const Vector2> outline) {
    auto mesh = std::make_shared<Mesh>();
    const size_t n = outline.size();
    if (n < 3) return mesh;
    float area = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Ear clipping over a counter-clockwise index ring.
    std::vector<int> ring(n);
    // The sum is twice the signed area, negative for a clockwise outline, which is then walked
    // backwards: 4 points give 3, 2, 1, 0. The corner tests below rely on this order.
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area >= 0.f ? i : n - 1 - i);
    std::vector<int> triangles;
    triangles.reserve((n - 2) * 3);
    size_t guard = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            const Vector2 &a = outline[ia], &b = outline[ib], &c = outline[ic];
            if (Cross2(a, b, c) <= 0.f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j : ring)
                if (j != ia && j != ib && j != ic && InTriangle(outline[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // Clockwise as seen from -z, the side a camera looking down +z sees.
            triangles.insert(triangles.end(), {ia, ic, ib});
            // Only the tip b leaves the ring. The scan then starts again, because the corners at a
            // and c have changed.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // a self-intersecting outline: keep what was clipped
    }
    // The last three corners need no test. A square clips one ear above and gets its second
    // triangle here.
    if (ring.size() == 3) triangles.insert(triangles.end(), {ring[0], ring[2], ring[1]});
    std::vector<Vector3> vertices;
    vertices.reserve(n);
    for (const Vector2& p : outline) vertices.emplace_back(p.x, p.y, 0.f);
    mesh->SetVertices(std::move(vertices));
    // SetTriangles checks indices against the vertices, and the normals are summed from the
    // triangles, so these three calls keep this order.
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine::render
