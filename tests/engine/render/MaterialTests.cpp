/*
 * Checks where a renderer's drawing values come from: shader defaults, then the material, then
 * property blocks laid over it. The first test covers values and keywords on a Material alone. The
 * others attach materials to renderers and follow who sees a write, comparing pointers to tell a
 * shared material from a private instance. Instances appear on the first GetMaterial or
 * GetMaterials call, so the order of reads and writes in these tests matters.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::render {
namespace {

TEST(Material, PropertyIdsAreStableAndValuesFallBackToShaderDefaults) {
    const int id = ShaderProperty::PropertyToID("_OutlineColor");
    // Both classes must hand out ids from one table, or a value stored under one id would not be
    // found under the other.
    EXPECT_EQ(id, Shader::PropertyToID("_OutlineColor"));
    EXPECT_NE(id, ShaderProperty::PropertyToID("_OutlineRange"));
    EXPECT_EQ(ShaderProperty::NameOf(id), "_OutlineColor");

    PropertyValues defaults;
    defaults.SetFloat(ShaderProperty::PropertyToID("_ShadowRange"), 0.25f);
    auto shader = Shader::Register("Test/Hose", defaults);
    Material m(shader);
    EXPECT_TRUE(m.HasProperty("_ShadowRange"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_FLOAT_EQ(m.GetFloat("_ShadowRange"), 0.25f);
    // Zero is a stored value like any other: it has to hide the default of 0.25 and not count as
    // unset.
    m.SetFloat("_ShadowRange", 0.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_ShadowRange"), 0.f);
    m.SetInt("_Count", 3);
    EXPECT_EQ(m.GetInt("_Count"), 3);
    m.SetColor("_Color1", Color::Red());
    EXPECT_EQ(m.GetVector("_Color1"), Vector4(1.f, 0.f, 0.f, 1.f));  // a colour reads as a vector
    m.SetColorArray("_Colors", {Color::Red(), Color::Blue()});
    m.SetFloatArray("_GradientTimes", {0.f, 1.f});
    // The array keeps its kind. Unlike a single colour, which reads as a vector, it is not visible
    // through GetVectorArray below.
    EXPECT_EQ(m.GetColorArray("_Colors").size(), 2u);
    EXPECT_EQ(m.GetFloatArray("_GradientTimes"), (std::vector<float>{0.f, 1.f}));
    EXPECT_TRUE(m.GetVectorArray("_Colors").empty());  // another kind reads as absent

    m.EnableKeyword("RADIAL");
    m.EnableKeyword("RADIAL");
    EXPECT_TRUE(m.IsKeywordEnabled("RADIAL"));
    // Copying duplicates the keyword set, so a change on the copy leaves the source alone.
    Material copy(m);
    copy.DisableKeyword("RADIAL");
    EXPECT_TRUE(m.IsKeywordEnabled("RADIAL"));
    // The copy carries the 0 that was set on m, not the shader's default of 0.25.
    EXPECT_FLOAT_EQ(copy.GetFloat("_ShadowRange"), 0.f);
    EXPECT_THROW(Material(std::shared_ptr<Shader>()), ArgumentNullException);
}

TEST(Renderer, SharedWritesReachEveryUserAndInstancesStayPrivate) {
    testing::ScreenWorld world;
    auto shared = std::make_shared<Material>("Test/Unlit");
    shared->SetName("Hose");
    auto& a = scene::SceneObject::Create("A").AddComponent<MeshRenderer>();
    auto& b = scene::SceneObject::Create("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // SharedMaterial returns the common object itself, so a write through a is seen through b.
    a.SharedMaterial()->SetColor("_Color1", Color::Green());
    EXPECT_EQ(b.SharedMaterial()->GetColor("_Color1"), Color::Green());

    // The first call copies the material, marks the copy's name and puts it in a's slot. From then
    // on SharedMaterial on a returns the copy too.
    auto instance = a.GetMaterial();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->Name(), "Hose (Instance)");
    EXPECT_EQ(a.GetMaterial(), instance);  // made once
    EXPECT_EQ(a.SharedMaterial(), instance);
    // The write reaches only a's copy; the asset and b keep green.
    instance->SetColor("_Color1", Color::Red());
    EXPECT_EQ(shared->GetColor("_Color1"), Color::Green());
    EXPECT_EQ(b.SharedMaterial()->GetColor("_Color1"), Color::Green());

    a.SetSharedMaterial(shared);  // back to the asset: the copy is dropped
    EXPECT_FALSE(a.HasInstancedMaterial());
    EXPECT_EQ(a.SharedMaterial(), shared);

    // Several slots: the shared array is replaced as a whole; GetMaterials copies each slot.
    auto second = std::make_shared<Material>("Test/Unlit");
    b.SetSharedMaterials({shared, second});
    // Each slot gets its own copy, so the second entry is no longer the object passed in.
    auto mats = b.GetMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[1], second);
    EXPECT_TRUE(b.HasInstancedMaterial(1));
}

// SetPropertyBlock replaces the renderer's whole block, so two independent writers keep each
// other's values only if each one reads the block, changes its own entry and writes it back.
TEST(Renderer, PropertyBlockReadModifyWriteKeepsOtherViewsValues) {
    testing::ScreenWorld world;
    auto& r = scene::SceneObject::Create("Pipe").AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("Test/Pipe");
    material->SetFloat("_OutlineRange", 0.4f);
    r.SetSharedMaterial(material);

    // The theme view sets the shadow colour; the flow view sets the fill; each reads first.
    MaterialPropertyBlock theme;
    r.GetPropertyBlock(theme);
    theme.SetColor("_OutlineColor", Color::Blue());
    r.SetPropertyBlock(theme);

    MaterialPropertyBlock flow;
    r.GetPropertyBlock(flow);
    EXPECT_EQ(flow.GetColor("_OutlineColor"), Color::Blue());  // the get copies current values
    flow.SetFloat("_Fill", 0.5f);
    r.SetPropertyBlock(flow);

    theme.Clear();
    // The refill after Clear is what brings _Fill = 0.5 into the local block; without it the write
    // below would drop the flow view's value.
    r.GetPropertyBlock(theme);
    theme.SetColor("_OutlineColor", Color::Red());
    r.SetPropertyBlock(theme);

    MaterialPropertyBlock check;
    r.GetPropertyBlock(check);
    EXPECT_EQ(check.GetColor("_OutlineColor"), Color::Red());
    EXPECT_FLOAT_EQ(check.GetFloat("_Fill"), 0.5f);

    // What a draw reads: the block over the material; the material itself is untouched.
    EXPECT_FLOAT_EQ(r.EffectiveFloat("_Fill"), 0.5f);
    // The block has no _OutlineRange, so the read falls through to the material's 0.4.
    EXPECT_FLOAT_EQ(r.EffectiveFloat("_OutlineRange"), 0.4f);
    EXPECT_FALSE(material->Values().Has(ShaderProperty::PropertyToID("_Fill")));

    // A fresh block written without reading replaces everything (what a caller asks for).
    MaterialPropertyBlock fresh;
    fresh.SetColor("_TintColor", Color::White());
    r.SetPropertyBlock(fresh);
    // The get also replaces what the local block held: check contained _Fill from the earlier read
    // and must lose it here.
    r.GetPropertyBlock(check);
    EXPECT_FALSE(check.HasProperty("_Fill"));
    // Per-slot blocks win over the renderer-wide one.
    MaterialPropertyBlock slot;
    slot.SetColor("_TintColor", Color::Black());
    r.SetPropertyBlock(slot, 0);
    EXPECT_EQ(r.EffectiveColor("_TintColor", 0), Color::Black());
    // Slot 1 has no block of its own and falls back to the renderer-wide white.
    EXPECT_EQ(r.EffectiveColor("_TintColor", 1), Color::White());
}

TEST(Renderer, InstantiatedCopySharesAssetsAndMakesItsOwnInstance) {
    testing::ScreenWorld world;
    auto& original = scene::SceneObject::Create("Sprite").AddComponent<SpriteRenderer>();
    auto shared = std::make_shared<Material>("Test/Sprite");
    original.SetSharedMaterial(shared);
    // An unknown layer name raises nothing and leaves the renderer on the default layer.
    original.SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(original.SortingLayerName(), "Default");
    original.SetSortingOrder(7);
    // Instantiate takes a component and returns the matching component on the new object, so the
    // copy's renderer is reached directly.
    auto* copy = &scene::Instantiate(&original);
    EXPECT_EQ(copy->SortingOrder(), 7);
    EXPECT_EQ(copy->SharedMaterial(), shared);
    // Making the instance on the copy must not switch the original's slot, which the last check
    // confirms.
    EXPECT_NE(copy->GetMaterial(), shared);
    EXPECT_EQ(original.SharedMaterial(), shared);
}

}  // namespace
}  // namespace engine::render
