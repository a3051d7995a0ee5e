/*
 * Checks the helpers that act on rendering parts of an object tree: starting, stopping and
 * speeding up effects, drawing a model by hand, assigning sorting layers, stretching a rectangle
 * over its parent and reading lightmap slots. Each test builds a small tree in a fresh world,
 * calls the static helpers and reads the components back. Drawing is observed through the command
 * buffers that Graphics has executed, so no picture is needed.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/World.h"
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
    // Both systems are stopped first, so a playing state seen later can only come from PlayFX.
    own.Stop();
    inactive.Stop();

    SceneNodeAnimationExtension::PlayFX(root);
    EXPECT_TRUE(own.IsPlaying());
    // The walk skips children that are switched off.
    EXPECT_FALSE(inactive.IsPlaying());
    SceneNodeAnimationExtension::SpeedFX(root, 2.f);
    EXPECT_FLOAT_EQ(own.Main().simulationSpeed, 2.f);
    SceneNodeAnimationExtension::StopFX(root, true);
    EXPECT_FALSE(own.IsPlaying());
    EXPECT_EQ(own.ParticleCount(), 0);
    SceneNodeAnimationExtension::ResetFX(root);
    EXPECT_TRUE(own.IsPlaying());
}

TEST_F(RenderExtensionTest, EffectsDriveLegacyClipPlayersToo) {
    // A one-second clip moving x from 0 to 10, on the object and on an inactive child.
    auto clip = std::make_shared<engine::anim::AnimationClip>();
    clip->name = "Move";
    clip->length = 1.f;
    clip->wrapMode = engine::anim::AnimationWrapMode::ClampForever;
    clip->SetCurve("", "position.x", engine::anim::AnimationCurve::Linear(0, 0, 1, 10));
    SceneObject& root = SceneObject::Create("Fx");
    // Inactive during the set-up, so nothing wakes or starts before automatic play is turned off
    // on both players.
    root.SetActive(false);
    auto& animation = root.AddComponent<engine::anim::Animation>();
    animation.SetPlayAutomatically(false);
    animation.SetClip(clip);
    SceneObject& hidden = root.CreateChild("Hidden");
    auto& inactive = hidden.AddComponent<engine::anim::Animation>();
    inactive.SetPlayAutomatically(false);
    inactive.SetClip(clip);
    hidden.SetActive(false);
    root.SetActive(true);
    // Reads the position afresh on each call, so one name serves before and after every step.
    const auto x = [&] { return root.GetTransform().LocalPosition().x; };

    SceneNodeAnimationExtension::PlayFX(root);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_FALSE(inactive.IsPlaying());
    SceneNodeAnimationExtension::SpeedFX(root, 2.f);
    EXPECT_FLOAT_EQ(animation.States().front()->speed, 2.f);
    // 8 steps of 1/32 s make 0.25 s, and at speed 2 the clip advances 0.5 s, so x is 5. A step of
    // 1/32 is exact in binary, which keeps rounding from adding up.
    world.Step(8, 1.f / 32.f);  // a quarter second at double speed: halfway
    EXPECT_NEAR(x(), 5.f, 0.05f);

    SceneNodeAnimationExtension::StopFX(root, false);
    EXPECT_FALSE(animation.IsPlaying());
    SceneNodeAnimationExtension::ResetFX(root);
    EXPECT_TRUE(animation.IsPlaying());
    // Playing again is not enough: the reset also rewinds the clip to its beginning.
    EXPECT_FLOAT_EQ(animation.States().front()->time, 0.f);
    world.Step(8, 1.f / 32.f);
    // A loose bound on purpose: another quarter second gives x of 2.5 at normal speed and 5 at
    // double speed, and either passes.
    EXPECT_GT(x(), 1.f);

    // Posed at the start and left stopped.
    SceneNodeAnimationExtension::ResetAnimationToStart(root);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(x(), 0.f);
}

TEST_F(RenderExtensionTest, RenderDrawsEveryMeshOnceSkinnedFirst) {
    using namespace engine::render;
    auto mesh = std::make_shared<Mesh>();
    auto own = std::make_shared<Material>(std::make_shared<Shader>("Own"));
    SceneObject& root = SceneObject::Create("Model");
    // Placed away from the origin to show that Render's position replaces the root's own: the
    // draws are expected at x 10, not 11.
    root.GetTransform().SetPosition({1, 0, 0});
    SceneObject& part = root.CreateChild("Part");
    part.GetTransform().SetLocalPosition({0, 2, 0});
    part.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    // Two slots with one filled give a single draw, which together with the two of the skinned
    // renderer makes the three commands expected below.
    part.AddComponent<MeshRenderer>().SetSharedMaterials({own, nullptr});  // an empty slot draws nothing
    auto& skinned = root.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh);
    skinned.SetSharedMaterials({own, own});
    // Empties the list of executed buffers, so the later call returns only what Render submitted.
    Graphics::TakeExecutedBuffers();

    auto replacement = std::make_shared<Shader>("Silhouette");
    SceneNodeExtension::replaceShader = replacement;
    SceneNodeExtension::Render(root, {10, 0, 0}, engine::Quaternion::Identity(), {2, 2, 2});
    // The replacement is static state. Left set, it would also apply to later Render calls.
    SceneNodeExtension::replaceShader = nullptr;
    const auto buffers = Graphics::TakeExecutedBuffers();
    ASSERT_EQ(buffers.size(), 1u);
    const auto& commands = buffers[0].Commands();
    ASSERT_EQ(commands.size(), 3u);
    // Order matters here: the skinned mesh comes first with submeshes 0 and 1, then the child's
    // mesh. The child keeps its offset of 2 in y from the given position; the scale of 2 does not
    // stretch it to 4.
    const struct {
        int submesh;
        engine::Vector3 position;
    } expected[] = {{0, {10, 0, 0}}, {1, {10, 0, 0}}, {0, {10, 2, 0}}};
    for (size_t i = 0; i < commands.size(); ++i) {
        // std::get throws when the command is of another kind, so a stray command fails the test.
        const auto& draw = std::get<CommandBuffer::DrawMesh>(commands[i]);
        EXPECT_EQ(draw.mesh, mesh);
        EXPECT_EQ(draw.submeshIndex, expected[i].submesh) << i;
        EXPECT_EQ(draw.shaderPass, 0);
        EXPECT_EQ(draw.matrix.GetPosition(), expected[i].position) << i;
        // With no rotation, the first column of the matrix holds the x scale, here the 2 passed to
        // Render.
        EXPECT_FLOAT_EQ(draw.matrix.GetColumn(0).x, 2.f);
        // The draw carries the replacement shader while the shared material keeps its own, so the
        // two cannot be the same material.
        EXPECT_EQ(draw.material->GetShader(), replacement);
    }
    EXPECT_EQ(own->GetShader()->Name(), "Own");  // the shared material keeps its shader
}

TEST_F(RenderExtensionTest, SortingLayersAndFillParent) {
    // The layer names have to be defined before NameToID can turn one into an id.
    engine::render::SortingLayer::Define({"Default", "Front"});
    const int front = engine::render::SortingLayer::NameToID("Front");
    SceneObject& root = SceneObject::Create("Ui");
    auto& renderer = root.CreateChild("Mesh").AddComponent<engine::render::MeshRenderer>();
    auto& canvas = root.CreateChild("Canvas").AddComponent<engine::ui::Canvas>();
    // One call reaches both kinds of component in the tree, the mesh renderer and the canvas.
    SceneNodeExtension::SetSortingLayerRecursively(root, front, 4);
    EXPECT_EQ(renderer.SortingLayerID(), front);
    EXPECT_EQ(renderer.SortingOrder(), 4);
    EXPECT_EQ(canvas.SortingLayerName(), "Front");
    EXPECT_EQ(canvas.SortingOrder(), 4);
    SceneNodeExtension::SetSortingLayerRecursively(root, front);
    EXPECT_EQ(renderer.SortingOrder(), 4);  // no order given: kept

    SceneObject& panel = canvas.GetSceneObject().CreateChild("Panel");
    auto& rect = panel.UseTransform<engine::ui::RectTransform>();
    // Every value set here differs from the result expected below, so a field that FillParent
    // failed to write would show.
    rect.SetLocalScale({2, 2, 2});
    rect.SetAnchorMin({0.2f, 0.3f});
    rect.SetAnchorMax({0.4f, 0.5f});
    rect.SetOffsetMin({5, 6});
    rect.SetOffsetMax({-7, -8});
    RunaClassesExtension::FillParent(rect);
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.LocalScale(), engine::Vector3::One());

    // A plain transform is left alone.
    root.GetTransform().SetLocalScale({3, 3, 3});
    // The helper accepts any transform but acts only on a rectangle: this scale stays at 3, where
    // the panel's was reset to 1.
    RunaClassesExtension::FillParent(root.GetTransform());
    EXPECT_EQ(root.GetTransform().LocalScale(), (engine::Vector3{3, 3, 3}));
}

TEST_F(RenderExtensionTest, LightmapSlots) {
    auto texture = std::make_shared<engine::render::Texture2D>(2, 2);
    engine::render::Material plain("UtilTests/Plain");
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(plain));
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);
    // A material without the slot ignores the texture instead of gaining the slot, so reading it
    // back still gives null.
    MaterialExtension::SetLightmapTexture(plain, texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);

    engine::render::Material ao(plain);
    // Even a null texture creates the slot. It is the presence of the key, not of a texture, that
    // makes this an AO material.
    ao.SetTexture(MaterialExtension::AO_KEY, nullptr);
    EXPECT_TRUE(MaterialExtension::IsAOMaterial(ao));
    MaterialExtension::SetLightmapTexture(ao, texture);
    // Converted to a pointer to the base class, the type the getter is compared in.
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(ao), std::shared_ptr<engine::render::Texture>(texture));
}

}  // namespace
