/*
 * Checks the data that drawing works from: mesh geometry, decoded textures, render textures,
 * recorded commands and the bounds of renderers. No picture is compared; the tests read back
 * vertices, pixels, command lists and boxes and match them against hand-worked values. Command
 * buffers pass through the static Graphics queue, and the trail test advances the world step by
 * step, since a trail changes with movement and time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::render {
namespace {

// Sums half the length of each triangle's cross product. The length ignores winding, so
// overlapping triangles add up instead of cancelling, and a wrong triangulation shows as a wrong
// total.
float Area(const Mesh& m) {
    float area = 0.f;
    const auto tris = m.Triangles();
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vector3 &a = m.Vertices()[tris[i]], &b = m.Vertices()[tris[i + 1]], &c = m.Vertices()[tris[i + 2]];
        area += Vector3::Cross(b - a, c - a).Magnitude() * 0.5f;
    }
    return area;
}

TEST(Mesh, TrianglesNeedVerticesFirstAndBoundsFollow) {
    Mesh m;
    // The mesh has no vertices yet, so the indices point at nothing.
    EXPECT_THROW(m.SetTriangles({0, 1, 2}), ArgumentException);
    m.SetVertices({{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {0.f, 4.f, 1.f}});
    // Two indices do not make a whole triangle.
    EXPECT_THROW(m.SetTriangles({0, 1}), ArgumentException);
    // Normals must match the vertex count: one is given for three vertices.
    EXPECT_THROW(m.SetNormals({{0.f, 0.f, 1.f}}), ArgumentException);
    m.SetTriangles({0, 2, 1});
    EXPECT_EQ(m.Bounds().Min(), Vector3(0.f, 0.f, 0.f));
    EXPECT_EQ(m.Bounds().Max(), Vector3(2.f, 4.f, 1.f));
    // An explicit box replaces the one computed from the vertices.
    m.SetBounds(Bounds({0.f, 0.f, 0.f}, {100.f, 100.f, 100.f}));
    EXPECT_EQ(m.Bounds().size.x, 100.f);
    // Fewer vertices drop the triangles that no longer fit.
    m.SetVertices({{0.f, 0.f, 0.f}});
    // Only index 0 is still valid, so the triangle 0, 2, 1 has to go.
    EXPECT_TRUE(m.Triangles().empty());
}

TEST(Mesh, PolygonOutlineInEitherWindingFillsItsArea) {
    // An L shape (area 3) with a reflex corner.
    std::vector<Vector2> outline{{0.f, 0.f}, {2.f, 0.f}, {2.f, 1.f}, {1.f, 1.f}, {1.f, 2.f}, {0.f, 2.f}};
    // The outline is reversed at the end of a pass, so the second pass feeds the same shape in the
    // other winding.
    for (int pass = 0; pass < 2; ++pass) {
        auto mesh = Mesh::FromPolygon(outline);
        // A simple polygon with n corners splits into n - 2 triangles: 6 corners give 4 triangles,
        // or 12 indices.
        EXPECT_EQ(mesh->Triangles().size(), 12u);
        // Filling in the notch would show here, since the convex hull of this shape has area 3.5.
        EXPECT_NEAR(Area(*mesh), 3.f, 1e-4f);
        for (const Vector3& n : mesh->Normals()) EXPECT_NEAR(n.z, -1.f, 1e-4f);  // faces the camera
        std::reverse(outline.begin(), outline.end());
    }
    // Fewer than three points give an empty mesh, not a null pointer.
    EXPECT_EQ(Mesh::FromPolygon(std::vector<Vector2>{{0.f, 0.f}, {1.f, 0.f}})->VertexCount(), 0);
}

TEST(Mesh, CombineMeshesTransformsAndMerges) {
    auto tri = std::make_shared<Mesh>();
    tri->SetVertices({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}});
    tri->SetTriangles({0, 2, 1});
    std::vector<CombineInstance> parts{{tri, 0, Matrix4x4::Identity()},
                                       {tri, 0, Matrix4x4::Translate({10.f, 0.f, 0.f})}};
    Mesh merged;
    merged.CombineMeshes(parts);
    EXPECT_EQ(merged.VertexCount(), 6);
    EXPECT_EQ(merged.SubMeshCount(), 1);
    // The second part's indices are shifted by the three vertices before it: 0, 2, 1 becomes 3, 5,
    // 4.
    EXPECT_EQ(merged.GetTriangles(0), (std::vector<int>{0, 2, 1, 3, 5, 4}));
    // Vertex 4 is the second part's vertex 1, moved from x = 1 to x = 11 by its matrix.
    EXPECT_EQ(merged.Vertices()[4], Vector3(11.f, 0.f, 0.f));
    Mesh separate;
    // With both flags false the parts stay separate submeshes and their matrices are ignored, so
    // the same vertex keeps x = 1.
    separate.CombineMeshes(parts, false, false);
    EXPECT_EQ(separate.SubMeshCount(), 2);
    EXPECT_EQ(separate.Vertices()[4], Vector3(1.f, 0.f, 0.f));
}

// A 2 x 2 RGBA PNG: top row red, green; bottom row blue, white at alpha 128.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(Texture2D, DecodesPngIntoItsOwnSizeBottomRowFirst) {
    Texture2D tex(4, 4);
    // Loading replaces the 4 x 4 size given at construction with the image's own.
    ASSERT_TRUE(tex.LoadImage(kPng));
    EXPECT_EQ(tex.Width(), 2);
    EXPECT_EQ(tex.Height(), 2);
    EXPECT_EQ(tex.GetPixel32(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(tex.GetPixel32(1, 0), Color32(255, 255, 255, 128));
    EXPECT_EQ(tex.GetPixel32(0, 1), Color32(255, 0, 0, 255));
    tex.SetWrapMode(TextureWrapMode::Clamp);
    // Clamping limits both coordinates to the last pixel: (5, 5) reads (1, 1), the green one.
    EXPECT_EQ(tex.GetPixel32(5, 5), Color32(0, 255, 0, 255));
    tex.SetWrapMode(TextureWrapMode::Repeat);
    // Repeating takes the remainder: (2, 3) on a 2 x 2 texture reads (0, 1), the red one.
    EXPECT_EQ(tex.GetPixel32(2, 3), Color32(255, 0, 0, 255));

    auto sprite = Sprite::Create(std::make_shared<Texture2D>(tex));
    EXPECT_EQ(sprite->Rect(), Rect(0.f, 0.f, 2.f, 2.f));
    EXPECT_EQ(sprite->NormalizedPivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

TEST(Texture2D, BadImageDataKeepsTheTextureAndLogs) {
    Texture2D tex(3, 5);
    CaptureLog log;
    // Starts like the valid image but ends early, so a check of the first bytes alone would let it
    // through.
    std::vector<uint8_t> truncated(kPng.begin(), kPng.begin() + 40);
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3, 4}, truncated})
        EXPECT_FALSE(tex.LoadImage(bytes));
    EXPECT_EQ(tex.Width(), 3);
    EXPECT_EQ(tex.Height(), 5);
    // One error per rejected input. The count is taken before the FromFile call so that nothing it
    // logs is included.
    EXPECT_EQ(log->Count(LogLevel::Error), 3u);
    EXPECT_EQ(Texture2D::FromFile("/nonexistent/picture.png"), nullptr);
}

TEST(RenderTexture, DepthCreateAndRelease) {
    // A depth of 8 is not an accepted value, and below a width of zero is refused with a different
    // exception.
    EXPECT_THROW(RenderTexture(16, 16, 8), ArgumentException);
    EXPECT_THROW(RenderTexture(0, 16, 0), ArgumentOutOfRangeException);
    RenderTexture rt(64, 32, 0);
    // Construction only describes the texture; Create makes the pixels, 64 * 32 = 2048 of them.
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_TRUE(rt.Create());
    EXPECT_EQ(rt.Pixels().size(), 64u * 32u);
    // The size is locked while the texture is created, so it can change only after Release.
    EXPECT_THROW(rt.SetSize(8, 8), InvalidOperationException);
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    rt.SetSize(8, 8);
    EXPECT_EQ(rt.Width(), 8);
}

TEST(CommandBuffer, RecordsAndExecutesOnce) {
    testing::ScreenWorld world;
    auto target = std::make_shared<RenderTexture>(32, 32, 0);
    CommandBuffer bake("Bake Render Texture");
    bake.SetRenderTargetCommand(target);
    bake.ClearRenderTargetCommand(true, true, Color::Clear());
    bake.DrawMeshCommand(std::make_shared<Mesh>(), Matrix4x4::Identity(), std::make_shared<Material>("Test/Gradient"),
                         0, 0);
    ASSERT_EQ(bake.SizeInCommands(), 3u);
    // std::get throws if the entry holds another command type, so this also checks the recording
    // order.
    EXPECT_EQ(std::get<CommandBuffer::SetRenderTarget>(bake.Commands()[0]).texture, target);
    EXPECT_EQ(std::get<CommandBuffer::DrawMesh>(bake.Commands()[2]).shaderPass, 0);
    Graphics::ExecuteCommandBuffer(bake);
    // The source is cleared before the queue is read, which proves that executing stored a copy of
    // the commands.
    bake.Clear();
    // The queue is reached through static calls, so the count of 1 also requires that it was empty
    // when the test began.
    EXPECT_EQ(Graphics::PendingExecutions(), 1u);
    // Taking the buffers empties the queue, as the last check shows.
    auto taken = Graphics::TakeExecutedBuffers();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].SizeInCommands(), 3u);  // the commands as they were when executed
    EXPECT_EQ(Graphics::PendingExecutions(), 0u);
}

TEST(Renderers, BoundsFollowTheirContentAndTransform) {
    testing::ScreenWorld world;
    auto& obj = scene::SceneObject::Create("Sprite");
    obj.GetTransform().SetPosition({1.f, 2.f, 0.f});
    obj.GetTransform().SetLocalScale({2.f, 2.f, 1.f});
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.SetSprite(Sprite::Create(std::make_shared<Texture2D>(200, 100)));
    EXPECT_EQ(sr.Bounds().center, Vector3(1.f, 2.f, 0.f));
    // At 100 pixels per unit, 200 x 100 pixels are 2 x 1 units, and the scale of 2 doubles that to
    // 4 x 2. A sprite is flat, so z stays 0.
    EXPECT_EQ(sr.Bounds().size, Vector3(4.f, 2.f, 0.f));

    auto& meshObj = scene::SceneObject::Create("Mesh");
    auto& filter = meshObj.AddComponent<MeshFilter>();
    auto& mr = meshObj.AddComponent<MeshRenderer>();
    auto mesh = Mesh::FromPolygon(std::vector<Vector2>{{0.f, 0.f}, {2.f, 0.f}, {2.f, 2.f}});
    filter.SetSharedMesh(mesh);
    EXPECT_EQ(mr.Bounds().Max(), Vector3(2.f, 2.f, 0.f));
    EXPECT_NE(filter.GetMesh(), mesh);  // own copy on first access
    // The private copy has taken the place of the shared mesh in the filter.
    EXPECT_EQ(filter.GetMesh(), filter.SharedMesh());

    auto& line = scene::SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.GetTransform().SetPosition({10.f, 0.f, 0.f});
    const std::vector<Vector3> points{{0.f, 0.f, 0.f}, {1.f, 3.f, 0.f}};
    line.SetPositions(points);
    // Line points are in world space by default, so the object's x = 10 adds nothing; in local
    // space the same point ends up at x = 11.
    EXPECT_EQ(line.Bounds().Max(), Vector3(1.f, 3.f, 0.f));
    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.Bounds().Max(), Vector3(11.f, 3.f, 0.f));
    // With two positions the valid indices are 0 and 1.
    EXPECT_THROW(line.SetPosition(2, {}), ArgumentOutOfRangeException);
    line.SetStartWidth(1.f);
    line.SetEndWidth(0.f);
    // The width runs linearly from 1 to 0, so a quarter of the way along it is 0.75.
    EXPECT_FLOAT_EQ(line.Style().WidthAt(0.25f), 0.75f);
}

TEST(TrailRenderer, RecordsMovementAndForgetsOldPoints) {
    testing::ScreenWorld world;
    auto& trail = scene::SceneObject::Create("Key").AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.5f);
    // The object visits x = 0, 0.25, 0.5, 0.75 and 1. Points less than 0.5 from the last recorded
    // one are skipped, and the first and last steps are only 0.4 s apart, within the trail's 0.5
    // s.
    for (int i = 0; i < 5; ++i) {
        trail.GetTransform().SetPosition({i * 0.25f, 0.f, 0.f});
        world.World().Step(1, 0.1f);
    }
    EXPECT_EQ(trail.PositionCount(), 3);  // x = 0, 0.5, 1
    trail.SetEmitting(false);
    // The jump is far beyond the minimum distance but adds no point while emission is off, and one
    // second of steps outlasts the 0.5 s lifetime of the old ones.
    trail.GetTransform().SetPosition({5.f, 0.f, 0.f});
    world.World().Step(10, 0.1f);
    EXPECT_EQ(trail.PositionCount(), 0);
}

}  // namespace
}  // namespace engine::render
