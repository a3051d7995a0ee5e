#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "util/Extensions/MaterialExtension.h"
#include "util/Extensions/RunaClassesExtension.h"
#include "util/Extensions/SceneNodeAnimationExtension.h"
#include "util/Extensions/SceneNodeExtension.h"

using namespace engine::scene;
using engine::render::ParticleSystem;

namespace {

struct RenderExtensionTest : ::testing::Test {
    engine::testing::World world;
};

TEST_F(RenderExtensionTest, EffectsReachActiveDescendants) {
    SceneObject& root = SceneObject::Create("Fx");
    ParticleSystem& own = root.AddComponent<ParticleSystem>();
    SceneObject& hidden = root.CreateChild("Hidden");
    ParticleSystem& inactive = hidden.AddComponent<ParticleSystem>();
    hidden.SetActive(false);
    own.Stop();
    inactive.Stop();

    SceneNodeAnimationExtension::PlayFX(root);
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_FALSE(inactive.IsPlaying());
    SceneNodeAnimationExtension::SpeedFX(root, 2.f);
    EXPECT_FLOAT_EQ(own.Main().simulationSpeed, 2.f);
    SceneNodeAnimationExtension::StopFX(root, true);
    EXPECT_FALSE(own.IsPlaying());
    EXPECT_EQ(own.ParticleCount(), 0);
    SceneNodeAnimationExtension::ResetFX(root);
    EXPECT_TRUE(own.IsPlaying());
}

TEST_F(RenderExtensionTest, SortingLayersAndFillParent) {
    engine::render::SortingLayer::Define({"Default", "Front"});
    const int front = engine::render::SortingLayer::NameToID("Front");
    SceneObject& root = SceneObject::Create("Ui");
    auto& renderer = root.CreateChild("Mesh").AddComponent<engine::render::MeshRenderer>();
    auto& canvas = root.CreateChild("Canvas").AddComponent<engine::ui::Canvas>();
    SceneNodeExtension::SetSortingLayerRecursively(root, front, 4);
    EXPECT_EQ(renderer.SortingLayerID(), front);
    EXPECT_EQ(renderer.SortingOrder(), 4);
    EXPECT_EQ(canvas.SortingLayerName(), "Front");
    EXPECT_EQ(canvas.SortingOrder(), 4);
    SceneNodeExtension::SetSortingLayerRecursively(root, front);
    EXPECT_EQ(renderer.SortingOrder(), 4);  // no order given: kept

    SceneObject& panel = canvas.GetSceneObject().CreateChild("Panel");
    auto& rect = panel.UseTransform<engine::ui::RectTransform>();
    rect.SetLocalScale({2, 2, 2});
    RunaClassesExtension::FillParent(rect);
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.LocalScale(), engine::Vector3::One());
    RunaClassesExtension::FillParent(root.GetTransform());  // a plain transform is left alone
}

TEST_F(RenderExtensionTest, LightmapSlots) {
    auto texture = std::make_shared<engine::render::Texture2D>(2, 2);
    engine::render::Material plain("UtilTests/Plain");
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(plain));
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);
    MaterialExtension::SetLightmapTexture(plain, texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);

    engine::render::Material ao(plain);
    ao.SetTexture(MaterialExtension::AO_KEY, nullptr);
    EXPECT_TRUE(MaterialExtension::IsAOMaterial(ao));
    MaterialExtension::SetLightmapTexture(ao, texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(ao), std::shared_ptr<engine::render::Texture>(texture));
}

}  // namespace
