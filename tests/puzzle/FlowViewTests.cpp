/*
 * Drives a pipe's flow view through fills, releases and resets, and reads the outcome from the
 * property block applied to its renderer. Runs are carried by the tween manager, so the tests
 * advance the world before they read a run's values. The fixture replaces the shared liquid
 * colours with a single Water entry and puts the old ones back afterwards. The colour tests pass
 * in a block of their own or read the renderer at once, and the last test queries a separate
 * PipesData object directly.
 */
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/core/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "puzzle/Views/PipeFlowViewHandler.h"
#include "services/Data/Pipes/PipesData.h"

namespace PuzzleTest {

class FlowViewTest : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        data = Sprocklet::Data::DataHub::Instance()->PipesData();
        // The data object comes from the hub and outlives this test, so its colours are saved here
        // and restored in TearDown.
        savedColors = data->liquidPipeColor;
        data->liquidPipeColor = {};
        water.coreColor = engine::Color(0.f, 0.f, 1.f, 1.f);
        water.borderColor = engine::Color(0.f, 1.f, 1.f, 1.f);
        data->liquidPipeColor.Add(LiquidType::Water, water);

        SceneObject& o = SceneObject::Create("pipe_view");
        renderer = &o.AddComponent<engine::render::MeshRenderer>();
        view = &o.AddComponent<PipeFlowViewHandler>();
        view->pipeCoreRenderer = renderer;
        for (int i = 0; i < 2; ++i) joints[i] = &o.CreateChild("joint").AddComponent<BaseConnector>();
        for (int i = 0; i < 3; ++i) masks[i] = std::make_shared<engine::render::Texture2D>(2, 2);
        // Joint 1 is listed by the second and the third entry, so a lookup for it shows which of
        // two matches is taken. Joint 0 has one entry.
        view->pipesInfos = {{{joints[0]}, masks[0], {}}, {{joints[1]}, masks[1], {}}, {{joints[1]}, masks[2], {}}};
        // Comes last, once the renderer and the mask entries are in place. The first test then
        // expects an empty pipe before any fill is asked for.
        view->Initialize();
    }
    void TearDown() override {
        data->liquidPipeColor = savedColors;
        PuzzleWorld::TearDown();
    }
    // Fetches the renderer's block anew on each call, so it shows what has been applied and not
    // what a run still holds back.
    float Shader(const char* name) const {
        engine::render::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat(name);
    }
    std::shared_ptr<engine::render::Texture> Mask() const {
        engine::render::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetTexture("_MaskTexture");
    }

    std::shared_ptr<PipesData> data;
    engine::content::SerializedDictionary<LiquidType, PipesData::LiquidColorSettings> savedColors;
    // The dictionary holds its own copy, so a test that changes this must add it again.
    PipesData::LiquidColorSettings water;
    engine::render::MeshRenderer* renderer = nullptr;
    PipeFlowViewHandler* view = nullptr;
    // Plain pointers; the joints belong to the scene as children of the view's object.
    BaseConnector* joints[2] = {};
    std::shared_ptr<engine::render::Texture2D> masks[3];
};

TEST_F(FlowViewTest, AFillTakesTheFirstMaskListingItsJointAndEndsAtOnePointZeroOne) {
    EXPECT_FLOAT_EQ(Shader("_IsFilling"), 1.f);
    EXPECT_FLOAT_EQ(Shader("_CutOff"), 0.f);
    view->FillPipe(joints[1], LiquidType::Water, 1.f);
    world.Advance(0.5);
    EXPECT_EQ(Mask(), masks[1]);
    // Half of the 1 s run towards 1.01 gives 0.505.
    EXPECT_NEAR(Shader("_CutOff"), 0.505f, 0.03f);  // linear
    // 1.1 s in all, just past the end, where the value must rest on 1.01 exactly.
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(Shader("_CutOff"), 1.01f);
    // The whole fill plays one sound. The rfind call from position 0 is a prefix test, so the rest
    // of the name may vary.
    EXPECT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].rfind("tube_full_up_0", 0), 0u);
}

// A level is a copy of its template: the masks must answer the copy's joints, not the template's.
TEST_F(FlowViewTest, ACopiedViewFindsTheMaskOfTheCopysJoint) {
    SceneObject& copy = engine::scene::Instantiate(&view->GetSceneObject());
    auto* copied = copy.GetComponent<PipeFlowViewHandler>();
    // The joints are the view's only children and were created in order, so child 1 of the copy
    // corresponds to joints[1].
    auto* joint = copy.GetTransform().Child(1).GetSceneObject().GetComponent<BaseConnector>();
    ASSERT_TRUE(copied && joint && joint != joints[1]);
    ASSERT_EQ(copied->pipesInfos.size(), 3u);
    // The reference inside the copied entry must point at the copy's own joint, or the mask lookup
    // below would find no match.
    EXPECT_EQ(copied->pipesInfos[1].connectors[0].Get(), joint);
    copied->FillPipe(joint, LiquidType::Water, 1.f);
    world.Advance(0.1);  // the run's first step applies the block
    engine::render::MaterialPropertyBlock block;
    copied->pipeCoreRenderer.Get()->GetPropertyBlock(block);
    // The textures are shared by template and copy, so the same mask object is expected.
    EXPECT_EQ(block.GetTexture("_MaskTexture"), masks[1]);
}

TEST_F(FlowViewTest, AReleaseDuringAFillLeavesTheFillRunningToItsEnd) {
    auto& tweens = engine::tween::TweenManager::Instance();
    // Counted before the fill, as other tweens may be active. One run may use several tweens, so
    // its size is measured and not assumed.
    const size_t idle = tweens.ActiveCount();
    view->FillPipe(joints[0], LiquidType::Water, 1.f);
    const size_t oneRun = tweens.ActiveCount() - idle;
    ASSERT_GT(oneRun, 0u);
    world.Advance(0.5);
    view->ReleasePipe(joints[1], 1.f);
    // The fill's tweens are still counted beside those of the release.
    EXPECT_EQ(tweens.ActiveCount(), idle + 2 * oneRun) << "the fill is not stopped";
    world.Advance(0.1);  // the next tween update applies the block
    EXPECT_FLOAT_EQ(Shader("_IsFilling"), 0.f);
    // The release has taken over the block although the fill still runs: the mask is that of joint
    // 1, not of joint 0.
    EXPECT_EQ(Mask(), masks[1]);
    // The fill is now 1.1 s old and gone, while the release is at 0.6 s and still counted.
    world.Advance(0.5);  // past the fill's end
    EXPECT_EQ(tweens.ActiveCount(), idle + oneRun);
    world.Advance(0.6);
    // The release has passed its 1 s as well; it too ends at 1.01, with _IsFilling telling the two
    // directions apart.
    EXPECT_FLOAT_EQ(Shader("_CutOff"), 1.01f);
}

TEST_F(FlowViewTest, CustomResetShowsAnEmptyPipeAndStopsTheRun) {
    view->FillPipe(joints[0], LiquidType::Water, 1.f);
    world.Advance(0.5);
    view->CustomReset();
    // A run that had survived the reset would have moved _CutOff away from 0 by now.
    world.Advance(0.2);
    EXPECT_FLOAT_EQ(Shader("_IsFilling"), 1.f);
    EXPECT_FLOAT_EQ(Shader("_CutOff"), 0.f);
}

TEST_F(FlowViewTest, ALiquidWithoutColoursWarnsAndTakesTheFirstEntry) {
    engine::CaptureLog log;
    engine::render::MaterialPropertyBlock block;
    // Acid has no entry, and Water is the only one, hence also the first. The colours are written
    // to the block passed in, so no renderer is needed.
    view->SetColorForLiquidType(LiquidType::Acid, block);
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"<color=red>No color for this Liquid </color>Acid"});
    EXPECT_EQ(block.GetColor("_CoreColor"), water.coreColor);
    EXPECT_EQ(block.GetColor("_BorderColor"), water.borderColor);
    EXPECT_FLOAT_EQ(block.GetFloat("_ShouldUseMultipleColors"), 0.f);
}

TEST_F(FlowViewTest, MultipleCoreColoursGoOutAsVectors) {
    water.hasMultipleColors = true;
    water.coreColors = {engine::Color(1.f, 0.f, 0.f, 1.f), engine::Color(0.f, 1.f, 0.f, 0.5f)};
    // Emptied first so that the changed settings replace the entry made in SetUp.
    data->liquidPipeColor = {};
    data->liquidPipeColor.Add(LiquidType::Water, water);
    engine::render::MaterialPropertyBlock block;
    view->SetColorForLiquidType(LiquidType::Water, block);
    // Each colour becomes a vector in the order red, green, blue, alpha; the alpha of 0.5 shows
    // that the fourth part is carried over too.
    EXPECT_EQ(block.GetVectorArray("_Colors"),
              (std::vector<engine::Vector4>{{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 0.5f}}));
    EXPECT_FLOAT_EQ(block.GetFloat("_ShouldUseMultipleColors"), 1.f);
}

TEST_F(FlowViewTest, TheShadowColourSetsShadowAndOutline) {
    const engine::Color shade(0.2f, 0.3f, 0.4f, 1.f);
    view->SetShadowColor(shade);
    engine::render::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_ShadowColor"), shade);
    EXPECT_EQ(block.GetColor("_OutlineColor"), shade);
}

}  // namespace PuzzleTest

namespace PuzzleTest {

// The data's other two lookups: a missing liquid warns with its own text.
TEST(PipesDataTest, MissingLiquidsWarnAndFallBack) {
    // A local object, so the shared data stays untouched. Apart from the one converter colour its
    // tables are empty, so the sprite lookup has nothing to fall back on and returns null.
    PipesData data;
    data.converterLiquidEffectColor.Add(LiquidType::Water, engine::Color(0.f, 0.f, 1.f, 1.f));
    engine::CaptureLog log;
    EXPECT_EQ(data.GetConverterLiquidEffectColor(LiquidType::Fire), engine::Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(data.GetLiquidSpriteByType(LiquidType::Money), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"<color=red>No converter color for this Liquid </color>Fire",
                                        "<color=red>No icon for this Liquid </color>Money"}));
    // Nothing configured at all: the default settings, with an error as well.
    EXPECT_EQ(data.GetPipeLiquidColor(LiquidType::Water).coreColors.size(), 0u);
    // The capture has been open since the start, so a count of one also shows that the two lookups
    // above logged no error.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

}  // namespace PuzzleTest
