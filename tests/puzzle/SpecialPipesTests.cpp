/*
 * Runs converter, key and pump pipes in the puzzle world and checks what the player would see,
 * hear and feel. A test adds a pipe, sets its tank, liquid or key references, and only then calls
 * Activate; after that it switches the water flow and advances time in small amounts. Results are
 * read from the tank material's mask offset, the recorded sounds and haptics, and fake components
 * that note the calls they get. The pump tests build on the same fixture, with a helper that
 * returns a pump accepting only Water.
 */
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/core/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Host/IBreakableObject.h"
#include "puzzle/Host/ILevelKey.h"
#include "puzzle/Host/IParticlesColorSetter.h"
#include "puzzle/Pipes/ConverterPipe.h"
#include "puzzle/Pipes/KeyPipe.h"
#include "puzzle/Pipes/Pump.h"
#include "services/Data/Pipes/PipesData.h"

namespace PuzzleTest {

// Notes the unscaled time of each flight, so a test can check the moment of a call even while the
// time scale is 0.
struct FakeLevelKey : engine::scene::Component, ILevelKey {
    void Fly() override { flights.push_back(engine::Time::UnscaledElapsed()); }
    std::vector<double> flights;
};
struct FakeBreakable : engine::scene::Component, IBreakableObject {
    void Break() override { ++breaks; }
    int breaks = 0;
};
// Keeps each gradient it is given, so both the number of colourings and their keys can be checked.
struct FakeColorSetter : engine::scene::Component, IParticlesColorSetter {
    void SetGradient(const engine::anim::Gradient& g) override { gradients.push_back(g); }
    std::vector<engine::anim::Gradient> gradients;
};

class SpecialPipesTest : public PuzzleWorld {
protected:
    // A tank renderer whose material has "_Mask_Offset".
    static engine::render::MeshRenderer& Tank(SceneObject& parent) {
        auto& renderer = parent.CreateChild("tank").AddComponent<engine::render::MeshRenderer>();
        auto material = std::make_shared<engine::render::Material>(engine::render::Shader::Find("Unlit/Color"));
        // The offset starts at 0, a value none of the tests expects later, so the values they read
        // must have been written by the pipe.
        material->SetFloat("_Mask_Offset", 0.f);
        renderer.SetMaterials({material});
        return renderer;
    }
    // Taken from the shared data hub while the fixture is constructed, before SetUp. The object
    // outlives a single test, so a test that edits it has to put the old values back.
    std::shared_ptr<PipesData> data = Sprocklet::Data::DataHub::Instance()->PipesData();
};

TEST_F(SpecialPipesTest, AConverterReactsOnlyToAChangeOfItsFlow) {
    auto& conv = AddPipe<ConverterPipe>("conv", {0.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}});
    conv.tankMeshRenderer = &Tank(conv.GetSceneObject());
    conv.liquidConverter = LiquidType::Acid;
    Activate();
    ASSERT_TRUE(conv.waterMaterial);
    // Activation alone puts the tank at its empty level of 0.2.
    EXPECT_FLOAT_EQ(conv.waterMaterial->GetFloat("_Mask_Offset"), 0.2f);
    // The first change of flow gives one light haptic at once and starts the fill from 0.2 to 1.
    conv.SetHasActiveWaterFlow(true);
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::LightImpact});
    conv.SetHasActiveWaterFlow(true);
    EXPECT_EQ(vibration->played.size(), 1u);  // the same value: no tween, no vibration
    world.Advance(0.6);                       // Length 1 / speed 2
    EXPECT_FLOAT_EQ(conv.waterMaterial->GetFloat("_Mask_Offset"), 1.f);
}

TEST_F(SpecialPipesTest, AConverterColoursItsOutletFromTheFirstActiveNeighbour) {
    // The next lines replace four fields of the shared pipe data; these copies are written back at
    // the end of the test.
    auto savedColors = data->converterLiquidEffectColor;
    auto savedEffect = data->_effect;
    auto savedStart = data->startColorValues;
    auto savedEnd = data->endColorValues;
    data->converterLiquidEffectColor = {};
    data->converterLiquidEffectColor.Add(LiquidType::Acid, engine::Color(0.f, 1.f, 0.f, 1.f));
    data->converterLiquidEffectColor.Add(LiquidType::Fire, engine::Color(1.f, 0.f, 0.f, 1.f));
    data->converterLiquidEffectColor.Add(LiquidType::Water, engine::Color(0.f, 0.f, 1.f, 1.f));
    std::shared_ptr<SceneObject> effect = SceneObject::CreateDetached("effect");
    // The effect carries the recording setter, which the test later looks up on the controller's
    // vfx object.
    effect->AddComponent<FakeColorSetter>();
    data->_effect = effect;
    // One start value and one end value lead to the two colour keys checked below.
    data->startColorValues = {0.f};
    data->endColorValues = {1.f};

    auto& conv = AddPipe<ConverterPipe>("conv", {0.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}});
    conv.tankMeshRenderer = &Tank(conv.GetSceneObject());
    conv.liquidConverter = LiquidType::Water;
    // Fire is created first and lies nearer to the converter, so a result led by acid shows that
    // the order in NearPipes decides, not creation order or distance.
    Pipe& fire = AddPipe("fire", {50.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}});
    Pipe& acid = AddPipe("acid", {90.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}});
    Activate();
    // acid joins first, so it leads NearPipes; fire also flows.
    for (Pipe* n : {&acid, &fire}) {
        conv.NearPipes.emplace_back(n);
        // The link is stored on both sides: the converter maps the neighbour's joint to the
        // neighbour, and the neighbour maps the converter's joint to the converter. Acid touches
        // joint 0 and fire joint 1.
        conv.connectorsInfo.Add(&Joint(*n), n);
        n->connectorsInfo.Add(&Joint(conv, n == &acid ? 0 : 1), &conv);
        n->SetHasActiveWaterFlow(true);
    }
    // The joints get their liquids before the converter's flow starts, because the effect is
    // created and coloured within that call; no time passes before the checks.
    Joint(acid).SetLiquid(LiquidType::Acid);
    Joint(fire).SetLiquid(LiquidType::Fire);
    conv.SetHasActiveWaterFlow(true);
    SceneObject* vfx = conv.liquidEffectController->vfx.Get();
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->GetTransform().Parent(), &Joint(conv, 0).GetTransform());  // the inlet touching acid
    auto* setter = vfx->GetComponent<FakeColorSetter>();
    ASSERT_EQ(setter->gradients.size(), 1u);
    const auto& keys = setter->gradients[0].ColorKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].color, engine::Color(0.f, 1.f, 0.f, 1.f));  // from Acid
    EXPECT_EQ(keys[1].color, engine::Color(0.f, 0.f, 1.f, 1.f));  // to Water
    conv.SetHasActiveWaterFlow(false);
    // Stopping the flow clears the effect at once, again without any time passing.
    EXPECT_EQ(conv.liquidEffectController->vfx.Get(), nullptr);

    data->converterLiquidEffectColor = savedColors;
    data->_effect = savedEffect;
    data->startColorValues = savedStart;
    data->endColorValues = savedEnd;
}

TEST_F(SpecialPipesTest, AKeyPipeSendsItsKeyWhenTheLiquidReachesItsMiddle) {
    auto& pipe = AddPipe<KeyPipe>("key_pipe", {0.f, 0.f, 0.f}, {});
    // With length 2 the middle is reached after 0.5 s, so the two advances, to 0.45 s and 0.55 s,
    // stand just before and just after it.
    pipe.pipeLength = 2.f;
    auto& key = Segment().CreateChild("key").AddComponent<FakeLevelKey>();
    pipe.levelKey = &key.GetSceneObject();
    Activate();
    const double start = engine::Time::UnscaledElapsed();
    pipe.SetHasActiveWaterFlow(true);
    // Scaled time stands still from here on, so the flight can only come from an unscaled timer.
    engine::Time::SetTimeScale(0.f);  // unscaled
    world.Advance(0.45);
    EXPECT_TRUE(key.flights.empty());
    world.Advance(0.1);
    ASSERT_EQ(key.flights.size(), 1u);
    EXPECT_NEAR(key.flights[0] - start, 0.5, 0.02);  // 2 x 0.5 / 2
    pipe.SetHasActiveWaterFlow(false);               // drained: another flight, which the key ignores
    world.Advance(0.6);
    EXPECT_EQ(key.flights.size(), 2u);
    // The time scale is set on the class, so it is put back to 1 for whatever runs next.
    engine::Time::SetTimeScale(1.f);
}

class PumpTest : public SpecialPipesTest {
protected:
    // Sets all references before Activate and names the accepted liquids after it, so the returned
    // pump is ready for a flow. The test's label and breakable pointers are valid only once this
    // has run.
    Pump& MakePump() {
        Pump& pump = AddPipe<Pump>("pump", {10.f, 20.f, 0.f}, {{0.f, 0.f, 0.f}});
        pump.tankMeshRenderer = &Tank(pump.GetSceneObject());
        pump.pumpDirection = Pump::Direction::Down;
        label = &pump.GetSceneObject().CreateChild("wow").AddComponent<engine::render::SpriteRenderer>();
        pump.wowSpriteRenderer = label;
        breakable = &pump.GetSceneObject().AddComponent<FakeBreakable>();
        // The handler is the pump's own object, where the fake breakable was just added.
        pump.destructionHandler = &pump.GetSceneObject();
        Activate();
        pump.InitializeWithFinalLiquids({LiquidType::Water});
        return pump;
    }
    int Selections() const {
        // Counts Selection haptics alone, so other kinds played by the pipe don't disturb the
        // totals.
        return static_cast<int>(std::count(vibration->played.begin(), vibration->played.end(), HapticType::Selection));
    }
    engine::render::SpriteRenderer* label = nullptr;
    FakeBreakable* breakable = nullptr;
};

TEST_F(PumpTest, ARefusedLiquidFillsTheTankOnly) {
    Pump& pump = MakePump();
    EXPECT_FALSE(label->GetSceneObject().ActiveSelf());
    EXPECT_EQ(label->SortingOrder(), 1);
    // Acid is not among the accepted liquids: the tank still fills to its full level of -0.14 with
    // the filling sound, but the label stays hidden and no win haptic comes.
    pump.SetWaterFlowActivity(true, LiquidType::Acid);
    world.Advance(1.0);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"convertor_full_up"});
    EXPECT_FLOAT_EQ(pump.waterMaterial->GetFloat("_Mask_Offset"), -0.14f);
    EXPECT_EQ(Selections(), 0);
    EXPECT_FALSE(label->GetSceneObject().ActiveSelf());
}

TEST_F(PumpTest, AWinPopsTheLabelWithTwoHapticsAndTheFullSound) {
    Pump& pump = MakePump();
    pump.SetWaterFlowActivity(true, LiquidType::Water);
    // Both sounds are already there before any time has passed, so the win is decided when the
    // flow starts, not when the tank is full.
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"convertor_full_up", "object_storage_tank_full"}));
    engine::scene::Transform& t = label->GetTransform();
    EXPECT_TRUE(label->GetSceneObject().ActiveSelf());
    // The pump stands at (10, 20, 0) and points down, which puts the label 6 units below it and 2
    // towards negative z.
    EXPECT_EQ(t.Position(), Vector3(10.f, 14.f, -2.f));
    float z = t.EulerAngles().z;
    // Angles above 180 are turned into negative ones, so 350 becomes -10 and the tilt can be
    // checked as one range around zero.
    if (z > 180.f) z -= 360.f;
    EXPECT_GE(z, -30.5f);
    EXPECT_LE(z, 29.5f);
    EXPECT_EQ(t.LocalScale(), Vector3(0.f, 0.f, 0.f));
    // The advances add up from the win: 0.05, 0.15, 0.6, 0.95, 1.25 and 1.6 s.
    world.Advance(0.05);
    EXPECT_EQ(Selections(), 1);
    world.Advance(0.1);
    EXPECT_EQ(Selections(), 2);  // 0.115 s apart
    world.Advance(0.45);         // 0.6 s: popped
    // The popped scale is checked as a range from 1.2 to 1.3 with 0.01 to spare on either side.
    EXPECT_GE(t.LocalScale().x, 1.19f);
    EXPECT_LE(t.LocalScale().x, 1.31f);
    world.Advance(0.35);  // 0.95 s: still there
    EXPECT_GE(t.LocalScale().x, 1.19f);
    world.Advance(0.3);  // 1.25 s: shrinking
    EXPECT_LT(t.LocalScale().x, 1.f);
    EXPECT_GT(t.LocalScale().x, 0.f);
    world.Advance(0.35);
    // By 1.6 s the label has shrunk away and its object is switched off again, as before the win.
    EXPECT_FALSE(label->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Selections(), 2);
}

TEST_F(PumpTest, BreakPlaysTheBadConnectAndBreaksTheModel) {
    Pump& pump = MakePump();
    pump.Break();
    EXPECT_EQ(sounds->played, std::vector<std::string>{"object_storage_tank_bad_connect"});
    // Break reaches the model through the destruction handler, and exactly once.
    EXPECT_EQ(breakable->breaks, 1);
}

TEST_F(PumpTest, APumpDestroyedMidWinFiresNothing) {
    Pump& pump = MakePump();
    pump.SetWaterFlowActivity(true, LiquidType::Water);
    // The segment is destroyed right after the win, with the label animation and its haptics still
    // pending.
    engine::scene::Destroy(&Segment());
    world.Advance(2.0);
    // The first haptic may still slip out before the objects go, but the second, due 0.115 s
    // later, must not; an undisturbed win gives 2.
    EXPECT_LE(Selections(), 1);
}

}  // namespace PuzzleTest
