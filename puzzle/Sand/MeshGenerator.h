#pragma once
// Turns a sand density grid into a front mesh of the solid area (marching squares with interpolated
// edge points), a side mesh along its outlines and one 2D collider path per outline.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine::render {
class MeshFilter;
}
namespace engine::physics2d {
class PolygonCollider2D;
}

namespace Sprocklet::Sand {

class MeshGenerator {
public:
    // Density at and above which a grid point is solid.
    static constexpr float isoLevel = 0.7f;

    struct Node {
        engine::Vector3 position;
        int vertexIndex = -1;
    };
    struct ControlNode : Node {
        Node above;
        Node right;
        float surface = 0.f;
        bool active() const { return surface >= isoLevel; }
    };
    struct Square {
        ControlNode* topLeft = nullptr;
        ControlNode* topRight = nullptr;
        ControlNode* bottomRight = nullptr;
        ControlNode* bottomLeft = nullptr;
        Node* centreTop = nullptr;
        Node* centreRight = nullptr;
        Node* centreBottom = nullptr;
        Node* centreLeft = nullptr;
        int configuration = 0;
    };
    // Map values are read as map[x][y]. Squares point into the grid's own nodes, so it is not copied.
    class SquareGrid {
    public:
        SquareGrid(const std::vector<std::vector<float>>& map, float squareSize);
        SquareGrid(const SquareGrid&) = delete;
        SquareGrid& operator=(const SquareGrid&) = delete;

        std::vector<std::vector<Square>> squares;

    private:
        std::vector<ControlNode> nodes;
    };
    struct Triangle {
        int vertexIndexA = 0;
        int vertexIndexB = 0;
        int vertexIndexC = 0;
        std::array<int, 3> vertices{};

        Triangle(int a, int b, int c) : vertexIndexA(a), vertexIndexB(b), vertexIndexC(c), vertices{a, b, c} {}
        int operator[](int i) const { return vertices[static_cast<std::size_t>(i)]; }
        bool Contains(int vertexIndex) const {
            return vertexIndex == vertexIndexA || vertexIndex == vertexIndexB || vertexIndex == vertexIndexC;
        }
    };

    // Gives the collider a frictionless, unbouncy material of its own.
    MeshGenerator(engine::render::MeshFilter* frontMesh, engine::render::MeshFilter* sideMesh,
                  engine::physics2d::PolygonCollider2D* collider, float volume);

    // Rebuilds the grid, both meshes and the collider. A map smaller than 2 x 2 (or with rows of
    // different lengths) is refused with an error and leaves everything as it was.
    void GenerateMesh(const std::vector<std::vector<float>>& map, float squareSize);

    engine::render::MeshFilter* front = nullptr;
    engine::render::MeshFilter* walls = nullptr;
    engine::physics2d::PolygonCollider2D* wallCollider = nullptr;
    float volumeOffset = 0.4f;
    std::unique_ptr<SquareGrid> squareGrid;
    std::map<int, std::vector<Triangle>> triangleDictionary;
    std::vector<std::vector<int>> outlines;
    std::set<int> checkedVertices;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    engine::Vector3 bottomLeftPosition;
    engine::Vector3 bottomRightPosition;
    engine::Vector3 topRightPosition;

private:
    void TriangulateSquare(const Square& square);
    void MeshFromPoints(std::initializer_list<Node*> points);
    void CreateTriangle(int a, int b, int c);
    void CreateWallMesh();
    void CalculateMeshOutlines();
    void FollowOutline(int vertexIndex, int outlineIndex);
    int GetConnectedOutlineVertex(int vertexIndex) const;
    bool IsOutlineEdge(int vertexA, int vertexB) const;
};

}  // namespace Sprocklet::Sand
