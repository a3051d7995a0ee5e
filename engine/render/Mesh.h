#pragma once
// Triangle mesh data: vertices, then normals, uvs and colours per vertex, then triangles per
// sub-mesh (indices must name existing vertices, so set vertices first). Bounds are recalculated
// on request or set by hand (a deforming mesh keeps a larger box).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {

class Mesh;

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::Identity();
};

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Changing the vertex count drops per-vertex data of another length and triangles that no longer fit.
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Normals() const { return normals_; }
    // Per-vertex arrays must be empty or as long as the vertices (ArgumentException otherwise).
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& Uv() const { return uv_; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // All sub-meshes' triangles, in order.
    std::vector<int> Triangles() const;
    const std::vector<int>& GetTriangles(int subMesh) const;
    // A length that is not a multiple of 3 or an index outside the vertices is an ArgumentException.
    // The bounds are recalculated.
    void SetTriangles(std::vector<int> triangles, int subMesh = 0);

    const engine::Bounds& Bounds() const { return bounds_; }
    void SetBounds(const engine::Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' (area-weighted) normals.
    void RecalculateNormals();
    void Clear();

    // Joins the instances (each transformed by its matrix when useMatrices) into this mesh; with
    // mergeSubMeshes one sub-mesh, else one per instance.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true, bool useMatrices = true);
    // A flat mesh (z = 0) filling a simple polygon outline given in either winding; triangles face -z
    // (towards a camera looking down +z). Fewer than 3 points give an empty mesh.
    static std::shared_ptr<Mesh> FromPolygon(std::span<const Vector2> outline);

    uint64_t Version() const { return version_; }

private:
    void CheckLength(size_t length, const char* param) const;

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    engine::Bounds bounds_;
    uint64_t version_ = 0;
};
ENGINE_DECLARE_TYPE(Mesh);

}  // namespace engine::render
