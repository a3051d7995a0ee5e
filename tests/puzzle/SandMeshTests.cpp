/*
 * Feeds small hand-written density maps to the sand mesh generator and checks what it derives from
 * them. The fixture puts a front mesh filter and a polygon collider on one object and a wall mesh
 * filter on its child, then hands all three to the generator. GenerateMesh fills the generator's
 * public grid, vertices, triangles, uvs and outlines, and the same call updates both meshes and
 * the collider paths. The expected numbers rest on a solid level of 0.7, with edge points
 * interpolated linearly between neighbouring nodes. Several tests mesh twice with one generator,
 * so results left over from the earlier map would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/Sand/MeshGenerator.h"
#include "tests/support/World.h"

namespace {

using engine::Vector3;
using engine::scene::SceneObject;
using Sprocklet::Sand::MeshGenerator;
using Map = std::vector<std::vector<float>>;

// A map of `fill` inside a 0.5 border, read as map[x][y].
Map Block(int nx, int ny, float fill = 1.f) {
    // The whole map starts at 0.5, below the 0.7 level, so the border is empty and the outline of
    // the filled part closes inside the map.
    Map map(static_cast<std::size_t>(nx), std::vector<float>(static_cast<std::size_t>(ny), 0.5f));
    // Both loops leave out the first and last index; a side of 2 or less therefore has no filled
    // cells at all.
    for (int x = 1; x < nx - 1; ++x)
        for (int y = 1; y < ny - 1; ++y) map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = fill;
    return map;
}

class SandMesh : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& sand = SceneObject::Create("sand");
        front = &sand.AddComponent<engine::render::MeshFilter>();
        collider = &sand.AddComponent<engine::physics2d::PolygonCollider2D>();
        walls = &sand.CreateChild("walls").AddComponent<engine::render::MeshFilter>();
        // The 0.25 is the wall depth, which the block test finds again as the offset between wall
        // vertices.
        generator = std::make_unique<MeshGenerator>(front, walls, collider, 0.25f);
    }
    // Declared first so that it is destroyed last: the generator, which was given pointers to
    // components in this world, goes before it.
    engine::testing::World world;
    engine::render::MeshFilter* front = nullptr;
    engine::render::MeshFilter* walls = nullptr;
    engine::physics2d::PolygonCollider2D* collider = nullptr;
    std::unique_ptr<MeshGenerator> generator;
};

TEST_F(SandMesh, TheColliderIsFrictionless) {
    ASSERT_TRUE(collider->SharedMaterial());
    EXPECT_EQ(collider->SharedMaterial()->friction, 0.f);
    EXPECT_EQ(collider->SharedMaterial()->bounciness, 0.f);
}

TEST_F(SandMesh, TheIsoLevelItselfIsSolid) {
    // Two by two nodes make a single square. With all four corners solid its configuration is 15,
    // drawn as two triangles over 4 shared vertices, hence 6 indices.
    generator->GenerateMesh(Map{{0.7f, 0.7f}, {0.7f, 0.7f}}, 1.f);
    EXPECT_EQ(generator->squareGrid->squares[0][0].configuration, 15);
    EXPECT_EQ(generator->vertices.size(), 4u);
    EXPECT_EQ(generator->triangles.size(), 6u);
    EXPECT_TRUE(generator->outlines.empty()) << "a full square's corners are inside";

    // Just under the level no corner counts as solid. The vertices must also drop from the 4 of
    // the previous call to none.
    generator->GenerateMesh(Map{{0.69f, 0.69f}, {0.69f, 0.69f}}, 1.f);
    EXPECT_EQ(generator->squareGrid->squares[0][0].configuration, 0);
    EXPECT_TRUE(generator->vertices.empty());
}

TEST_F(SandMesh, ASolidBlockInsideItsBorderHasOneOutlineWithItsWalls) {
    generator->GenerateMesh(Block(5, 5), 1.f);
    ASSERT_EQ(generator->outlines.size(), 1u);
    const auto& outline = generator->outlines[0];
    ASSERT_GE(outline.size(), 4u);
    EXPECT_EQ(outline.front(), outline.back()) << "closed";
    // The outline repeats its first point at the end, so it has one edge fewer than it has
    // entries.
    const std::size_t edges = outline.size() - 1;

    ASSERT_EQ(collider->PathCount(), 1u);
    const auto path = collider->GetPath(0);
    // The collider path leaves out the repeated closing point, which makes its size equal to the
    // number of edges.
    ASSERT_EQ(path.size(), edges);
    for (std::size_t i = 0; i < edges; ++i) {
        const Vector3& v = generator->vertices[static_cast<std::size_t>(outline[i])];
        EXPECT_FLOAT_EQ(path[i].x, v.x);
        EXPECT_FLOAT_EQ(path[i].y, v.y);
    }

    ASSERT_TRUE(walls->SharedMesh());
    // Each edge has four wall vertices of its own; neighbouring edges share none.
    EXPECT_EQ(walls->SharedMesh()->Vertices().size(), 4 * edges);
    const auto& sideVertices = walls->SharedMesh()->Vertices();
    // Vertices 0 and 2 lie on opposite sides of the wall strip, which is offset by the depth in y
    // as well as in z.
    EXPECT_FLOAT_EQ(sideVertices[2].y - sideVertices[0].y, 0.25f);
    EXPECT_FLOAT_EQ(sideVertices[2].z - sideVertices[0].z, 0.25f);
    ASSERT_TRUE(front->SharedMesh());
    EXPECT_EQ(front->SharedMesh()->Vertices().size(), generator->vertices.size());
    // u = (x - bottom left x) / (bottom right x - bottom left x), v = y / bottom right y.
    ASSERT_EQ(generator->uvs.size(), generator->vertices.size());
    const float width = generator->bottomRightPosition.x - generator->bottomLeftPosition.x;
    for (std::size_t i = 0; i < generator->uvs.size(); ++i) {
        const Vector3& v = generator->vertices[i];
        EXPECT_FLOAT_EQ(generator->uvs[i].x, (v.x - generator->bottomLeftPosition.x) / width);
        EXPECT_FLOAT_EQ(generator->uvs[i].y, v.y / generator->bottomRightPosition.y);
    }
    // The v divisor is negative, so a vertex at that height gets v = 1 and a vertex above y = 0
    // gets a negative v.
    EXPECT_LT(generator->bottomRightPosition.y, 0.f);
    // The solid block spans x = -1.6 .. 1.6: its edge point lies 0.4 of the way from a border 0.5 node to 1.
    float minX = 0.f;
    for (const auto& p : path) minX = std::min(minX, p.x);
    // The 0.4 is (0.7 - 0.5) / (1 - 0.5), measured from the border node at x = -2.
    EXPECT_NEAR(minX, -2.f + 0.4f, 1e-5f);
}

TEST_F(SandMesh, DiagonalCornersMakeOneSixPointFan) {
    const struct {
        Map map;
        int configuration;
    } cases[] = {
        {Map{{1.f, 0.f}, {0.f, 1.f}}, 5},   // bottom left and top right
        {Map{{0.f, 1.f}, {1.f, 0.f}}, 10},  // top left and bottom right
    };
    for (const auto& c : cases) {
        // Two solid corners plus the four edge points give 6 vertices. The corners are joined
        // through the middle of the square as one shape of 4 triangles, 12 indices, not as two
        // separate corner triangles.
        generator->GenerateMesh(c.map, 1.f);
        EXPECT_EQ(generator->squareGrid->squares[0][0].configuration, c.configuration);
        EXPECT_EQ(generator->vertices.size(), 6u);
        ASSERT_EQ(generator->triangles.size(), 12u);
        const int first = generator->triangles[0];
        for (std::size_t t = 0; t < 12; t += 3) EXPECT_EQ(generator->triangles[t], first) << "fan from one point";
    }
}

TEST_F(SandMesh, EdgePointsSitWhereTheDensityReachesTheLevel) {
    // Bottom left solid (1), its right neighbour 0.5, above it 0.2; the right column has no neighbour (0).
    generator->GenerateMesh(Map{{1.f, 0.2f}, {0.5f, 1.f}}, 2.f);
    const auto& square = generator->squareGrid->squares[0][0];
    // Distances are taken from the square's own corner, so the checks don't depend on where the
    // grid is placed.
    const Vector3 origin = square.bottomLeft->position;
    // (1 - 0.7) / (1 - 0.5) = 0.6 of the 2-unit side, so 1.2.
    EXPECT_NEAR(square.centreBottom->position.x - origin.x, 2.f * 0.6f, 1e-5f);
    // (1 - 0.7) / (1 - 0.2) = 0.375 of the side, so 0.75.
    EXPECT_NEAR(square.centreLeft->position.y - origin.y, 2.f * (0.3f / 0.8f), 1e-5f);
    // Top right (1) in the last column interpolates towards 0 on its right.
    const Vector3 corner = square.topRight->position;
    // (1 - 0.7) / (1 - 0) = 0.3 of the side, so 0.6.
    EXPECT_NEAR(square.topRight->right.position.x - corner.x, 2.f * 0.3f, 1e-5f);
}

TEST_F(SandMesh, ADugHoleAddsASecondOutlineAndPath) {
    Map map = Block(7, 7);
    // The centre node has solid nodes all round it, so the hole's outline can't run into the outer
    // one.
    map[3][3] = 0.f;
    generator->GenerateMesh(map, 1.f);
    EXPECT_EQ(generator->outlines.size(), 2u);
    EXPECT_EQ(collider->PathCount(), 2u);
    // Re-meshing the undug map starts from scratch.
    generator->GenerateMesh(Block(7, 7), 1.f);
    EXPECT_EQ(generator->outlines.size(), 1u);
    EXPECT_EQ(collider->PathCount(), 1u);
}

TEST_F(SandMesh, AMapSmallerThanTwoByTwoIsRefusedAndKeepsTheMeshes) {
    // A valid map goes first, so that there are meshes and a path for the refused maps to leave
    // alone.
    generator->GenerateMesh(Block(5, 5), 1.f);
    const auto frontMesh = front->SharedMesh();
    const auto wallMesh = walls->SharedMesh();
    const auto vertexCount = generator->vertices.size();
    // In turn: no columns, a single column, two columns of one node, and columns of unequal
    // length.
    for (const Map& bad : {Map{}, Map{{1.f, 1.f, 1.f}}, Map{{1.f}, {1.f}}, Map{{1.f, 1.f}, {1.f}}}) {
        generator->GenerateMesh(bad, 1.f);
        EXPECT_EQ(front->SharedMesh(), frontMesh);
        EXPECT_EQ(walls->SharedMesh(), wallMesh);
        EXPECT_EQ(generator->vertices.size(), vertexCount);
        EXPECT_EQ(collider->PathCount(), 1u);
    }
}

}  // namespace
