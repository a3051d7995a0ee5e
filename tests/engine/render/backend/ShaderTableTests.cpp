// The pipe liquid's fill order: a mask's red channel in place of u, and draining from the entry side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BackendTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace engine::render::backend {
namespace {

const Color32 kLiquid(0, 0, 255, 255), kEmpty(128, 128, 128, 255);

// A mask whose fill order runs from 1 at u = 0 to 0 at u = 1: the liquid enters at the u = 1 end.
std::shared_ptr<Texture2D> ReversedMask() {
    constexpr int w = 64;
    auto mask = std::make_shared<Texture2D>(w, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) {
            const float order = 1.f - (x + 0.5f) / w;
            mask->SetPixel(x, y, Color(order, order, order, 1));
        }
    mask->Apply();
    return mask;
}

// A tube across the whole frame, u along x, its values set through a property block as the flow view
// sets them.
MeshRenderer& MakePipe(const std::shared_ptr<Texture2D>& mask, float cutOff, bool filling) {
    auto material = std::make_shared<Material>(Shader::Register("Pipes/Liquid", {}));
    material->SetColor("_BorderColor", Color(0.5f, 0.5f, 0.5f, 1.f));
    material->SetColor("_CoreColor", Color(0.f, 0.f, 1.f, 1.f));
    auto mesh = std::make_shared<Mesh>();
    const float hl = 80.f / 24.f, hw = 0.5f;
    mesh->SetVertices({{-hl, -hw, 0}, {-hl, hw, 0}, {hl, hw, 0}, {hl, -hw, 0}});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto& o = scene::SceneObject::Create("Pipe");
    o.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    MaterialPropertyBlock block;
    block.SetTexture("_MaskTexture", mask);
    block.SetFloat("_IsFilling", filling ? 1.f : 0.f);
    block.SetFloat("_CutOff", cutOff);
    renderer.SetPropertyBlock(block);
    return renderer;
}

TEST(ShaderTable, PipeLiquidFollowsItsMaskAndDrainsFromTheEntrySide) {
    struct Case {
        const char* what;
        bool masked, filling;
        float cutOff;
        // Pixel columns (u = x / 160) and whether each shows the liquid.
        std::vector<std::pair<int, bool>> columns;
    };
    const auto mask = ReversedMask();
    const Case cases[] = {
        // Fill order 0.3 is u = 0.7, column 112.
        {"masked, filling", true, true, 0.3f, {{155, true}, {124, true}, {100, false}, {5, false}}},
        {"masked, draining", true, false, 0.3f, {{155, false}, {124, false}, {100, true}, {5, true}}},
        {"masked, drained", true, false, 1.01f, {{155, false}, {80, false}, {5, false}}},
        {"masked, filled", true, true, 1.01f, {{155, true}, {80, true}, {5, true}}},
        // No mask: along u from 0.
        {"plain, filling", false, true, 0.3f, {{5, true}, {36, true}, {60, false}, {155, false}}},
        {"plain, draining", false, false, 0.3f, {{5, false}, {36, false}, {60, true}, {155, true}}},
    };
    for (const Case& c : cases) {
        testing::ScreenWorld world(kW, kH);
        MakeCamera(Color(0, 0, 0, 1));
        MakePipe(c.masked ? mask : nullptr, c.cutOff, c.filling);
        auto backend = Offscreen();
        ASSERT_TRUE(backend);
        backend->DrawFrame();
        const RgbaImage f = backend->ReadPixels();
        for (const auto& [x, liquid] : c.columns)
            ExpectColor(f.At(x, kH / 2), liquid ? kLiquid : kEmpty, 2,
                        std::string(c.what) + ", column " + std::to_string(x));
    }
}

TEST(ShaderTable, PipeLiquidWithoutFillingModeFillsAndReadsItsMaskPerPoint) {
    auto material = std::make_shared<Material>(Shader::Register("Pipes/Liquid", {}));
    material->SetFloat("_CutOff", 0.5f);
    ShaderTable table;
    SurfaceLook look = table.Resolve(*material, nullptr, 0);
    EXPECT_FALSE(look.draining) << "unset means filling";
    EXPECT_EQ(look.FillRange(), std::make_pair(0.f, 0.5f));
    EXPECT_FLOAT_EQ(look.FillCoordinate({0.25f, 0.9f}), 0.25f);

    material->SetTexture("_MaskTexture", ReversedMask());
    material->SetFloat("_IsFilling", 0.f);
    look = table.Resolve(*material, nullptr, 0);
    EXPECT_TRUE(look.draining);
    EXPECT_EQ(look.FillRange(), std::make_pair(0.5f, 1.f));
    EXPECT_NEAR(look.FillCoordinate({0.25f, 0.5f}), 0.75f, 1.f / 255);
    EXPECT_NEAR(look.FillCoordinate({1.f, 0.f}), 1.f / 128, 1.f / 255) << "clamped to the edge texel";
}

// A many-coloured liquid: the flow view sets its bands in the renderer's block, not in the material.
TEST(ShaderTable, LiquidBandsSetInARenderersBlockAreDrawn) {
    testing::ScreenWorld world(kW, kH);
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer& renderer = MakePipe(nullptr, 1.01f, true);
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetFloat("_ShouldUseMultipleColors", 1.f);
    block.SetVectorArray("_Colors", {{1, 0, 0, 1}, {0, 1, 0, 1}});
    renderer.SetPropertyBlock(block);

    ShaderTable table;
    const SurfaceLook look = table.Resolve(*renderer.SharedMaterial(), &renderer, 0);
    ASSERT_EQ(look.fillColors.size(), 2u);
    EXPECT_EQ(look.fillColors[1], Color(0, 1, 0, 1));
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    // Equal bands along the fill, u from 0: the first on the left half, the second on the right.
    ExpectColor(f.At(20, kH / 2), Color32(255, 0, 0, 255), 2, "the first band");
    ExpectColor(f.At(kW - 20, kH / 2), Color32(0, 255, 0, 255), 2, "the second band");
}

}  // namespace
}  // namespace engine::render::backend
