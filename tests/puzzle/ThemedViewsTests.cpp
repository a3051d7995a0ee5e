// Themed objects on the puzzle's own views: the pipe flow view's shadow, the valve pulse's outline and
// the hose connector skin's material, outline and shadow.
#include <gtest/gtest.h>

#include "HoseWorld.h"
#include "engine/core/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/Hoses/HoseConnectorTweener.h"
#include "puzzle/Valves/BlinkTweener.h"
#include "puzzle/Views/PipeFlowViewHandler.h"
#include "services/DataHub/DataHub.h"
#include "services/Themes/ThemeInfluencedObject.h"
#include "services/Themes/ThemesData.h"

namespace PuzzleTest {
namespace {

using engine::Color;
using engine::render::Material;
using engine::render::MaterialPropertyBlock;
using engine::render::MeshRenderer;
using Vexo::Services::ThemeInfluencedObject;
using Vexo::Services::ThemeType;
using Kind = ThemeInfluencedObject::ThemeInfluencedObjectType;

// Copies out the values set on this one renderer, so a check sees what was written to its block
// and not what its shared material holds.
MaterialPropertyBlock BlockOf(const engine::render::Renderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block;
}

// Registers one theme under ThemeType::First before each test and keeps hold of it, so the tests
// compare against the fields of info instead of repeating colours.
class ThemedViewsTest : public HoseWorld {
protected:
    void SetUp() override {
        HoseWorld::SetUp();
        engine::CaptureLog quiet;  // no themes asset ships with the tests: its defaults, given a theme here
        themes = Sprocklet::Data::DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // with a null themes pointer.
        ASSERT_TRUE(themes);
        info = std::make_shared<Vexo::Services::ThemeInfo>();
        info->connectorsMaterial = std::make_shared<Material>("Themed");
        info->connectorsMaterial->SetName("connectors");
        info->pipeShadowColor = {0.1f, 0.2f, 0.3f, 1.f};
        themes->_themeInfos.Set(ThemeType::First, info);
    }

    // Sets the kind but applies nothing. The caller runs SetThemeValues itself, once the views,
    // tweeners and renderers the theme should reach are in place.
    static ThemeInfluencedObject& Themed(SceneObject& object, Kind kind) {
        auto& themed = object.AddComponent<ThemeInfluencedObject>();
        themed.type = kind;
        return themed;
    }
    // Each renderer gets a fresh material, so a value set on one cannot show up on another. The
    // argument becomes the material's name.
    static MeshRenderer& RendererOn(SceneObject& object, const std::string& material) {
        auto& renderer = object.AddComponent<MeshRenderer>();
        auto own = std::make_shared<Material>("Own");
        own->SetName(material);
        renderer.SetSharedMaterial(own);
        return renderer;
    }

    std::shared_ptr<Vexo::Services::ThemesData> themes;
    std::shared_ptr<Vexo::Services::ThemeInfo> info;
};

// The themed object is a child of the pipe, and its colour has to arrive in two places: the core
// renderer that the view on the parent holds, and the renderer beside the themed object.
TEST_F(ThemedViewsTest, APipeShadowColoursTheFlowViewAboveItAndItsOwnOutline) {
    SceneObject& pipe = SceneObject::Create("pipe_view");
    MeshRenderer& core = RendererOn(pipe, "core");
    auto& view = pipe.AddComponent<PipeFlowViewHandler>();
    view.pipeCoreRenderer = &core;
    view.Initialize();
    SceneObject& shadow = pipe.CreateChild("shadow");
    MeshRenderer& own = RendererOn(shadow, "shadow");

    Themed(shadow, Kind::Pipe).SetThemeValues(ThemeType::First);

    EXPECT_EQ(BlockOf(core).GetColor("_ShadowColor"), info->pipeShadowColor);
    EXPECT_EQ(BlockOf(core).GetColor("_OutlineColor"), info->pipeShadowColor);
    // The theme has to add its colours to the block already on the core renderer. Writing a new
    // block in its place would pass the two colour checks above and fail here.
    EXPECT_EQ(BlockOf(core).GetFloat("_IsFilling"), 1.f) << "the view's own values stay in its block";
    EXPECT_EQ(BlockOf(own).GetColor("_OutlineColor"), info->pipeShadowColor);
}

// The themed handle sits below the model, while the tweener sits on the valve above and was
// initialized with the model. The outline must therefore climb to the tweener and land on the
// model's renderer.
TEST_F(ThemedViewsTest, AValveOutlineGoesToTheBlinkTweenersBlockNotTheThemedRenderer) {
    SceneObject& valve = SceneObject::Create("valve");
    SceneObject& model = valve.CreateChild("model");
    MeshRenderer& pulsed = RendererOn(model, "valve");
    auto& tweener = valve.AddComponent<BlinkTweener>();
    tweener.Initialize(&model);
    int materialSets = 0;
    // Subscribed after Initialize, so the count covers only what the theme causes.
    tweener.OnMaterialSet.Add(engine::Owner::Global(), [&] { ++materialSets; });
    SceneObject& handle = model.CreateChild("handle");
    MeshRenderer& own = RendererOn(handle, "handle");

    Themed(handle, Kind::Valve).SetThemeValues(ThemeType::First);

    EXPECT_EQ(BlockOf(pulsed).GetColor(BlinkTweener::OutlineColorProperty), info->pipeShadowColor);
    EXPECT_FLOAT_EQ(BlockOf(pulsed).GetFloat(BlinkTweener::FalloffPowerProperty), 1.f) << "the pulse value stays";
    EXPECT_EQ(materialSets, 1);
    EXPECT_TRUE(BlockOf(own).IsEmpty());
}

// Runs three steps on one themed object: a theme with its material, a theme that keeps the
// material, and the shadow switch. Each step starts from the state the last one left, so their
// order matters.
TEST_F(ThemedViewsTest, AConnectorSkinTakesTheMaterialOutlineAndShadowThroughItsTweener) {
    HoseConnector& socket = AddConnector("socket", {0.f, 0.f, 0.f}, false);
    SceneObject& skin = socket.GetSceneObject().CreateChild("skin");
    MeshRenderer& renderer = RendererOn(skin, "own");
    renderer.SharedMaterial()->SetFloat("_OutlineRange", 0.6f);
    auto& tweener = skin.AddComponent<HoseConnectorTweener>();
    socket.SetMeshTransform(&skin.GetTransform(), &tweener);
    Activate();
    int materialSets = 0;
    tweener.OnMaterialSet.Add(engine::Owner::Global(), [&] { ++materialSets; });
    auto& themed = Themed(skin, Kind::Connector);

    themed.SetThemeValues(ThemeType::First);
    // Compares pointers: the renderer must hold the theme's own material object, and an equal copy
    // would fail.
    EXPECT_EQ(renderer.SharedMaterial(), info->connectorsMaterial);
    EXPECT_EQ(BlockOf(renderer).GetColor("_OutlineColor"), info->pipeShadowColor);
    EXPECT_EQ(materialSets, 1) << "one theme, one material change for the connector to follow";

    // Kept material: only the outline changes.
    auto own = std::make_shared<Material>("Own");
    // The first theme replaced the earlier material, so the outline range is set again on this
    // one. The last step needs it as the value to come back to.
    own->SetFloat("_OutlineRange", 0.6f);
    renderer.SetSharedMaterial(own);
    themed.isNoMaterial = true;
    themed.SetThemeValues(ThemeType::First);
    EXPECT_EQ(renderer.SharedMaterial(), own);
    // The count goes from 1 to 2 although the material stayed, so listeners are told about an
    // outline change as well.
    EXPECT_EQ(materialSets, 2);

    // The shadow switch goes through the tweener's block and restores the material's value.
    themed.OnShadowClick(true);
    // The 0 is in the renderer's block only; the material still holds 0.6, which the next call
    // brings back.
    EXPECT_EQ(BlockOf(renderer).GetFloat("_OutlineRange"), 0.f);
    themed.OnShadowClick(false);
    EXPECT_FLOAT_EQ(BlockOf(renderer).GetFloat("_OutlineRange"), 0.6f);
    EXPECT_EQ(BlockOf(renderer).GetColor("_OutlineColor"), info->pipeShadowColor) << "the outline stays";
}

}  // namespace
}  // namespace PuzzleTest
