/*
 * Builds the sand's front face, its side walls and its collider from one density map. SquareGrid
 * places the grid points and edge crossings, TriangulateSquare turns each cell into triangles, and
 * CreateWallMesh then finds the edges that belong to a single triangle and chains them into
 * outlines. Nodes are shared between neighbouring cells and carry their vertex index, which lets
 * the outline search recognise a common edge by index instead of position. The lists are members
 * reused by each GenerateMesh call, so they have to be cleared together before triangulation, and
 * the outlines can only be sought after it.
 */
#include "puzzle/Sand/MeshGenerator.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Sprocklet::Sand {

using engine::Vector2;
using engine::Vector3;

namespace {

// The share of an edge from `surface` towards `neighbour` where the density reaches the iso level.
float EdgeShare(float surface, float neighbour) {
    const float span = neighbour - surface;
    // A flat edge never crosses the level; its point sits at the far end for a lower density (the limit).
    if (span == 0.f) return surface < MeshGenerator::isoLevel ? 1.f : 0.f;
    // From 1.0 towards 0.4 the share is (0.7 - 1.0) / -0.6 = 0.5, halfway. If both ends lie on the
    // same side of the level the result is clamped to an end, and no cell configuration uses such
    // a point.
    return std::clamp((MeshGenerator::isoLevel - surface) / span, 0.f, 1.f);
}

}  // namespace

// The map must be rectangular and at least 2 x 2, which GenerateMesh checks first.
MeshGenerator::SquareGrid::SquareGrid(const std::vector<std::vector<float>>& map, float s) {
    const int nx = static_cast<int>(map.size());
    const int ny = static_cast<int>(map[0].size());
    const float width = static_cast<float>(nx) * s;
    const float height = static_cast<float>(ny) * s;
    // Sized once and not resized afterwards: the squares hold raw pointers into this vector.
    nodes.resize(static_cast<std::size_t>(nx * ny));
    auto node = [&](int x, int y) -> ControlNode& { return nodes[static_cast<std::size_t>(x * ny + y)]; };
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            ControlNode& n = node(x, y);
            // Centres the grid on the origin: three columns with s = 1 give width 3 and x
            // positions -1, 0 and 1.
            n.position = {-width / 2.f + static_cast<float>(x) * s + s / 2.f,
                          -height / 2.f + static_cast<float>(y) * s + s / 2.f, 0.f};
            n.surface = map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // Beyond the border the density reads as 0. The outward points of the last column and
            // row belong to no square, so this only keeps the lookup in range.
            const float r = x + 1 < nx ? map[static_cast<std::size_t>(x + 1)][static_cast<std::size_t>(y)] : 0.f;
            const float u = y + 1 < ny ? map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y + 1)] : 0.f;
            n.above.position = n.position + Vector3{0.f, s, 0.f} * EdgeShare(n.surface, u);
            n.right.position = n.position + Vector3{s, 0.f, 0.f} * EdgeShare(n.surface, r);
        }
    }
    squares.assign(static_cast<std::size_t>(nx - 1), std::vector<Square>(static_cast<std::size_t>(ny - 1)));
    for (int x = 0; x < nx - 1; ++x) {
        for (int y = 0; y < ny - 1; ++y) {
            Square& q = squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            q.topLeft = &node(x, y + 1);
            q.topRight = &node(x + 1, y + 1);
            q.bottomRight = &node(x + 1, y);
            q.bottomLeft = &node(x, y);
            // Edge points are borrowed from the control nodes: this square's centreRight is the
            // same node as its right neighbour's centreLeft, so both cells end up with one vertex
            // there.
            q.centreTop = &q.topLeft->right;
            q.centreRight = &q.bottomRight->above;
            q.centreBottom = &q.bottomLeft->right;
            q.centreLeft = &q.bottomLeft->above;
            // One bit per solid corner, for instance 2 + 1 = 3 when just the two bottom corners
            // are solid.
            q.configuration = (q.topLeft->active() ? 8 : 0) + (q.topRight->active() ? 4 : 0) +
                              (q.bottomRight->active() ? 2 : 0) + (q.bottomLeft->active() ? 1 : 0);
        }
    }
}

// Each of the three targets may be null; GenerateMesh then skips that output but still fills the
// public vertex, uv and outline lists.
MeshGenerator::MeshGenerator(engine::render::MeshFilter* frontMesh, engine::render::MeshFilter* sideMesh,
                             engine::physics2d::PolygonCollider2D* collider, float volume)
    : front(frontMesh), walls(sideMesh), wallCollider(collider), volumeOffset(volume) {
    if (wallCollider) {
        auto material = std::make_shared<engine::physics2d::PhysicsMaterial2D>();
        material->friction = 0.f;
        material->bounciness = 0.f;
        wallCollider->SetSharedMaterial(std::move(material));
    }
}

void MeshGenerator::GenerateMesh(const std::vector<std::vector<float>>& map, float squareSize) {
    // The size test comes first so that map[0] is not read on an empty map.
    const bool tooSmall = map.size() < 2 || map[0].size() < 2;
    const bool ragged =
        std::any_of(map.begin(), map.end(), [&](const std::vector<float>& row) { return row.size() != map[0].size(); });
    if (tooSmall || ragged) {
        engine::Log::Error(
            "MeshGenerator needs a rectangular map of at least 2 x 2 values; the sand is left as it was");
        return;
    }

    // Dictionary, outlines and checked set are keyed by vertex index, and indices restart at 0 on
    // each build, so entries left from the previous map would be taken for new vertices.
    triangleDictionary.clear();
    outlines.clear();
    checkedVertices.clear();
    uvs.clear();
    // A new grid also resets each node's vertexIndex to -1, which MeshFromPoints relies on.
    squareGrid = std::make_unique<SquareGrid>(map, squareSize);
    vertices.clear();
    triangles.clear();

    const auto& squares = squareGrid->squares;
    for (const auto& column : squares)
        for (const Square& square : column) TriangulateSquare(square);

    // Taken from the grid's corner points, not the mesh, so they are valid even if no cell is
    // solid.
    bottomLeftPosition = squares.front().front().bottomLeft->position;
    bottomRightPosition = squares.back().front().bottomRight->position;
    topRightPosition = squares.back().back().topRight->position;

    // u spans the bottom corners; v is y over the bottom corner's y (the grid is centred, so that y is
    // below zero for every grid of two rows or more: v is 1 on the bottom row, 0 at the centre).
    const float width = bottomRightPosition.x - bottomLeftPosition.x;
    uvs.reserve(vertices.size());
    // On a 3 x 3 map with squareSize 1 the corners sit at -1 and 1, so a vertex at (0, 1) gets u =
    // 1 / 2 = 0.5 and v = 1 / -1 = -1.
    for (const Vector3& v : vertices)
        uvs.push_back({(v.x - bottomLeftPosition.x) / width, v.y / bottomRightPosition.y});

    if (front) {
        auto mesh = std::make_shared<engine::render::Mesh>();
        // Passed without a move because CreateWallMesh still reads the member vertices.
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->SetUv(uvs);
        mesh->RecalculateNormals();
        front->SetSharedMesh(std::move(mesh));
    }
    CreateWallMesh();
}

// Each case lists the solid polygon's points clockwise with y up, so that all triangles share one
// winding. A new or changed case has to keep that order, since MeshFromPoints makes its fan from
// the points as given.
void MeshGenerator::TriangulateSquare(const Square& q) {
    switch (q.configuration) {
        case 0:
            break;
        case 1:
            MeshFromPoints({q.centreBottom, q.bottomLeft, q.centreLeft});
            break;
        case 2:
            MeshFromPoints({q.centreRight, q.bottomRight, q.centreBottom});
            break;
        case 3:
            MeshFromPoints({q.centreRight, q.bottomRight, q.bottomLeft, q.centreLeft});
            break;
        case 4:
            MeshFromPoints({q.centreTop, q.topRight, q.centreRight});
            break;
        // With two opposite corners solid, here and in case 10, the cell is filled as one
        // six-point band joining them, not as two separate triangles.
        case 5:
            MeshFromPoints({q.centreTop, q.topRight, q.centreRight, q.centreBottom, q.bottomLeft, q.centreLeft});
            break;
        case 6:
            MeshFromPoints({q.centreTop, q.topRight, q.bottomRight, q.centreBottom});
            break;
        case 7:
            MeshFromPoints({q.centreTop, q.topRight, q.bottomRight, q.bottomLeft, q.centreLeft});
            break;
        case 8:
            MeshFromPoints({q.topLeft, q.centreTop, q.centreLeft});
            break;
        case 9:
            MeshFromPoints({q.topLeft, q.centreTop, q.centreBottom, q.bottomLeft});
            break;
        case 10:
            MeshFromPoints({q.topLeft, q.centreTop, q.centreRight, q.bottomRight, q.centreBottom, q.centreLeft});
            break;
        case 11:
            MeshFromPoints({q.topLeft, q.centreTop, q.centreRight, q.bottomRight, q.bottomLeft});
            break;
        case 12:
            MeshFromPoints({q.topLeft, q.topRight, q.centreRight, q.centreLeft});
            break;
        case 13:
            MeshFromPoints({q.topLeft, q.topRight, q.centreRight, q.centreBottom, q.bottomLeft});
            break;
        case 14:
            MeshFromPoints({q.topLeft, q.topRight, q.bottomRight, q.centreBottom, q.centreLeft});
            break;
        case 15:
            MeshFromPoints({q.topLeft, q.topRight, q.bottomRight, q.bottomLeft});
            // Corners of a full square cannot lie on an outline.
            checkedVertices.insert(q.topLeft->vertexIndex);
            checkedVertices.insert(q.topRight->vertexIndex);
            checkedVertices.insert(q.bottomRight->vertexIndex);
            checkedVertices.insert(q.bottomLeft->vertexIndex);
            break;
        default:
            break;
    }
}

// Gives each point a vertex on first use, then fans triangles around the first point: five points
// yield (0,1,2), (0,2,3) and (0,3,4). This needs a convex polygon, which points taken in order
// around a square's border form.
void MeshGenerator::MeshFromPoints(std::initializer_list<Node*> points) {
    for (Node* point : points) {
        if (point->vertexIndex == -1) {
            point->vertexIndex = static_cast<int>(vertices.size());
            vertices.push_back(point->position);
        }
    }
    const Node* const* p = points.begin();
    for (std::size_t i = 2; i < points.size(); ++i)
        CreateTriangle(p[0]->vertexIndex, p[i - 1]->vertexIndex, p[i]->vertexIndex);
}

// Files a copy of the triangle under each of its three vertices, so that the edge test can start
// from either end.
void MeshGenerator::CreateTriangle(int a, int b, int c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
    const Triangle triangle(a, b, c);
    for (int v : triangle.vertices) {
        auto& list = triangleDictionary[v];
        if (list.empty()) list.reserve(10);
        list.push_back(triangle);
    }
}

void MeshGenerator::CreateWallMesh() {
    CalculateMeshOutlines();
    // Set even when there are no outlines, and before the paths are assigned by index.
    if (wallCollider) wallCollider->SetPathCount(outlines.size());
    std::vector<Vector3> wallVertices;
    std::vector<int> wallTriangles;
    // The back edge is shifted in y as well as z: with an offset of 0.4, (1, 2, 0) becomes (1,
    // 2.4, 0.4).
    const Vector3 depth{0.f, volumeOffset, volumeOffset};
    for (std::size_t o = 0; o < outlines.size(); ++o) {
        const auto& outline = outlines[o];
        std::vector<Vector2> path;
        // An outline ends with its start vertex again, so 4, 7, 9, 4 gives three wall quads, while
        // the path receives only 4, 7 and 9.
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            const int start = static_cast<int>(wallVertices.size());
            const Vector3& a = vertices[static_cast<std::size_t>(outline[i])];
            const Vector3& b = vertices[static_cast<std::size_t>(outline[i + 1])];
            wallVertices.push_back(a);
            wallVertices.push_back(b);
            wallVertices.push_back(a + depth);
            wallVertices.push_back(b + depth);
            // From start the vertices are a, b, a + depth, b + depth; the two triangles split the
            // quad along the diagonal from a to b + depth with equal winding.
            for (int t : {start, start + 3, start + 2, start + 1, start + 3, start}) wallTriangles.push_back(t);
            path.push_back({a.x, a.y});
        }
        if (wallCollider) wallCollider->SetPath(o, std::move(path));
    }
    if (walls) {
        auto mesh = std::make_shared<engine::render::Mesh>();
        mesh->SetVertices(std::move(wallVertices));
        mesh->SetTriangles(std::move(wallTriangles));
        mesh->RecalculateNormals();
        walls->SetSharedMesh(std::move(mesh));
    }
}

// Starts an outline at each unchecked vertex that has an unchecked outline neighbour. For a lone
// triangle 0, 1, 2 it starts at 0, follows 1 and 2, and stores 0, 1, 2, 0.
void MeshGenerator::CalculateMeshOutlines() {
    for (int v = 0; v < static_cast<int>(vertices.size()); ++v) {
        if (checkedVertices.count(v) != 0) continue;
        const int next = GetConnectedOutlineVertex(v);
        if (next == -1) continue;
        // Marked before the walk, or the walk would step back onto its own start.
        checkedVertices.insert(v);
        outlines.push_back({v});
        FollowOutline(next, static_cast<int>(outlines.size()) - 1);
        outlines.back().push_back(v);
    }
}

void MeshGenerator::FollowOutline(int vertexIndex, int outlineIndex) {
    // Iterative: an outline can run around the whole map.
    while (vertexIndex != -1) {
        outlines[static_cast<std::size_t>(outlineIndex)].push_back(vertexIndex);
        // Has to precede the lookup: every turn uses up one vertex, which guarantees that the loop
        // ends.
        checkedVertices.insert(vertexIndex);
        vertexIndex = GetConnectedOutlineVertex(vertexIndex);
    }
}

// Returns the first match in the order the triangles were created, or -1 when no unchecked
// neighbour remains, which ends the walk.
int MeshGenerator::GetConnectedOutlineVertex(int vertexIndex) const {
    const auto found = triangleDictionary.find(vertexIndex);
    if (found == triangleDictionary.end()) return -1;
    for (const Triangle& triangle : found->second) {
        for (int b : triangle.vertices) {
            if (b != vertexIndex && checkedVertices.count(b) == 0 && IsOutlineEdge(vertexIndex, b)) return b;
        }
    }
    return -1;
}

// An edge is on the outline when exactly one triangle holds both vertices. With triangles (0,1,2)
// and (0,2,3), edge 0-1 counts once and passes, while the diagonal 0-2 counts twice and fails.
bool MeshGenerator::IsOutlineEdge(int vertexA, int vertexB) const {
    const auto found = triangleDictionary.find(vertexA);
    if (found == triangleDictionary.end()) return false;
    int shared = 0;
    for (const Triangle& triangle : found->second) {
        if (triangle.Contains(vertexB) && ++shared > 1) return false;
    }
    return shared == 1;
}

}  // namespace Sprocklet::Sand
