// Valves: taps and swipes turn the pipe under the valve, the turn's feedback, joints that separate and
// join, the way back on reset, the tutorial hand and caption, and the blink pulse of the model.
#include <gtest/gtest.h>

#include "TouchWorld.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Valves/BlinkTweener.h"
#include "puzzle/Valves/ValveHandler.h"
#include "puzzle/Valves/ValveInputManager.h"

namespace PuzzleTest {
namespace {

using HelperClasses::LayerManager;

// Compares axis by axis, so a failure names the coordinate that is off. The reported line is in
// this helper, not in the calling test.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Reads the pulse value from the renderer's property block, where the tweener writes it; the
// shared material would not show it.
float Falloff(const engine::render::Renderer& renderer) {
    engine::render::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(BlinkTweener::FalloffPowerProperty);
}

// A test calls BuildValve, adds any effect or caption, calls Start, then raises input and advances
// the world. The pointers stay null until BuildValve and refer to objects that belong to the
// scene.
class ValveTest : public TouchWorld {
protected:
    // A valve at the origin over a pipe with joints east and west (0.6 out). East of it lies a pipe it
    // touches, west a hose it touches, south a pipe its east joint reaches after a clockwise turn.
    void BuildValve(float rotateAngle = 90.f) {
        SceneObject& v = Segment().CreateChild("valve");
        valveObject = &v;
        SceneObject& touch = v.CreateChild("touch");
        touch.SetLayer(LayerManager::ValveMovementLayer());
        touch.AddComponent<engine::physics3d::BoxCollider>().SetSize({1.f, 1.f, 1.f});
        SceneObject& swipe = v.CreateChild("swipe");
        swipe.SetLayer(LayerManager::DefaultLayer());
        // The swipe tests press 150 pixels beside the valve and count on this wide collider; with
        // this child switched off such a swipe does nothing.
        swipe.AddComponent<engine::physics2d::BoxCollider2D>().SetSize({20.f, 20.f});
        pivot = &v.CreateChild("pivot").GetTransform();
        model = &v.CreateChild("model");
        modelRenderer = &model->AddComponent<engine::render::MeshRenderer>();
        left = &v.CreateChild("left");
        right = &v.CreateChild("right");
        hand = &v.CreateChild("hand");
        handSprite = &hand->AddComponent<engine::render::SpriteRenderer>();
        v.AddComponent<BlinkTweener>();
        valve = &v.AddComponent<ValveHandler>();
        valve->pipesRoot = pivot;
        valve->rotateAngle = rotateAngle;
        // With a straight curve the turned share of the angle equals the elapsed share of
        // rotateTime.
        valve->curve = engine::anim::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        valve->valveModel = model;
        valve->leftArrow = left;
        valve->rightArrow = right;
        valve->tapHand = hand;

        // The extra level between valve and pipe lets a test see that the pipe's parent is hung
        // under the pivot, and not the pipe alone.
        SceneObject& group = v.CreateChild("group");
        // Joint 0 is the east one, and EastJoint relies on that order. Neighbouring joints start
        // 0.6 apart: east at 2 - 0.8 = 1.2 against 0.6. After a clockwise quarter turn joint 0 is
        // at (0, -0.6), again 0.6 from the south joint at (0, -1.2).
        turned = &AddPipe(group, "turned", {}, {{0.6f, 0.f, 0.f}, {-0.6f, 0.f, 0.f}});
        // The valve finds its pipe through this collider; with it disabled pipeUnder stays null
        // and a tap has no effect.
        turned->GetSceneObject().AddComponent<engine::physics2d::BoxCollider2D>().SetSize({0.5f, 0.5f});
        east = &AddPipe("east", {2.f, 0.f, 0.f}, {{-0.8f, 0.f, 0.f}});
        south = &AddPipe("south", {0.f, -2.f, 0.f}, {{0.f, 0.8f, 0.f}});
        hose = &AddPipe<CorrugatedHose>("hose", {-2.f, 0.f, 0.f}, {{0.8f, 0.f, 0.f}});
    }

    // Wakes the segment, then gives the joints 0.2 s to make contact and connect. The recorders
    // are cleared last, so a test sees only what its own input causes.
    PipesController& Start(float rotateTime = 0.5f) {
        Activate();
        PipesController& controller = AddController();
        controller.Initialize();
        valve->rotateTime = rotateTime;
        world.Advance(0.2);
        updates.clear();
        vibration->played.clear();
        host->states.clear();
        return controller;
    }

    // Follows joint 0 in world space through the turns, so after one it is no longer in the east.
    Vector3 EastJoint() const { return Joint(*turned, 0).GetTransform().Position(); }

    SceneObject* valveObject = nullptr;
    ValveHandler* valve = nullptr;
    engine::scene::Transform* pivot = nullptr;
    SceneObject* model = nullptr;
    engine::render::MeshRenderer* modelRenderer = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* hand = nullptr;
    engine::render::SpriteRenderer* handSprite = nullptr;
    Pipe* turned = nullptr;
    Pipe* east = nullptr;
    Pipe* south = nullptr;
    CorrugatedHose* hose = nullptr;
};

TEST_F(ValveTest, ATapTurnsThePipeClockwiseWithItsFeedbackAndTheJointsSeparateAndJoin) {
    BuildValve();
    AddEffect(ValveHandler::ConnectionEffect);
    PipesController& controller = Start();
    ASSERT_TRUE(Joint(*east).IsConnected());
    ASSERT_TRUE(Joint(*hose).IsConnected());
    ASSERT_FALSE(Joint(*south).IsConnected());
    // Switched on by hand, so that the tap has a flow to let go of.
    hose->SetHasActiveWaterFlow(true);

    Tap({});
    EXPECT_TRUE(valve->IsTurning());
    // One touch gives two states, so the other tests read the number of touches as half the number
    // of states.
    ASSERT_EQ(host->states.size(), 2u);
    EXPECT_EQ(host->states[0].state, CharactersState::HoseConnected);
    EXPECT_EQ(host->states[1].state, CharactersState::Idle);
    EXPECT_EQ(host->states[1].waitTime, 2.f);
    EXPECT_EQ(Played(ValveHandler::TurnSound), 1u);
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::MediumImpact});
    EXPECT_TRUE(Vexo::Services::ServicesHub::Instance().PlayerDataService()->WasValveTutorialCompleted());
    EXPECT_FALSE(hose->HasActiveWaterFlow()) << "the hose plugged into the turned pipe is let go";
    EXPECT_EQ(valve->pipeUnder.Get(), turned);
    EXPECT_EQ(turned->GetTransform().Parent()->Parent(), pivot) << "the pipe's group turns with the pivot";

    // The turn takes 0.5 s; the remaining 0.1 s lets the joints separate and join at the new
    // place.
    world.Advance(0.6);
    EXPECT_FALSE(valve->IsTurning());
    ExpectNear(EastJoint(), {0.f, -0.6f, 0.f});
    EXPECT_FALSE(Joint(*east).IsConnected());
    EXPECT_FALSE(Joint(*hose).IsConnected());
    EXPECT_TRUE(Joint(*south).IsConnected());
    EXPECT_TRUE(Joint(*turned, 0).IsConnected());
    // The valve pipe's separations each give their delayed pair of route updates.
    ASSERT_FALSE(updates.empty());
    // A null list sets these updates apart from the full update after a reset, which carries
    // pipesOnLevel.
    for (const RouteUpdate& u : updates) EXPECT_EQ(u.pipes, nullptr);
    EXPECT_EQ(controller.valvesOnLevel.size(), 1u);

    // One effect per connected joint of the turned pipe, under the game root, gone after 2 s.
    ASSERT_EQ(host->gameRoot->ChildCount(), 1u);
    // Only joint 0 found a partner. The other joint moved to (0, 0.6), where no pipe lies, so it
    // gives no effect.
    ExpectNear(host->gameRoot->Child(0).Position(), EastJoint());
    EXPECT_TRUE(host->gameRoot->Child(0).GetSceneObject().GetComponent<engine::render::ParticleSystem>()->IsPlaying());
    // The effect appears when the turn ends at about 0.5 s, so 2.7 s after the tap its 2 s are
    // over.
    world.Advance(2.1);
    EXPECT_EQ(host->gameRoot->ChildCount(), 0u);
}

TEST_F(ValveTest, ATapDuringATurnGivesFeedbackButNoSecondTurnAndFreesNoHose) {
    BuildValve();
    Start();
    // The counter starts again from 0 when it reaches this limit, so a limit of 10 keeps the count
    // of 2 readable.
    valve->connectRand = 10;
    Tap({});
    world.Advance(0.2);
    // The first tap let the hose go, so its flow is switched on again to show that the second tap
    // leaves it alone.
    hose->SetHasActiveWaterFlow(true);
    Tap({});
    EXPECT_EQ(host->states.size(), 4u);
    EXPECT_EQ(valve->connectCounter, 2);
    EXPECT_EQ(Played(ValveHandler::TurnSound), 1u);
    EXPECT_TRUE(hose->HasActiveWaterFlow());
    world.Advance(1.0);
    // One quarter turn only; a queued second one would have brought the joint to (-0.6, 0).
    ExpectNear(EastJoint(), {0.f, -0.6f, 0.f});
}

TEST_F(ValveTest, EveryFewTouchesAVoiceLinePlays) {
    BuildValve();
    Start(0.f);
    valve->connectCounter = 0;
    valve->connectRand = 3;
    // Adds up the plays of the whole list, as the test does not fix which line gets picked.
    const auto voiced = [&] {
        size_t n = 0;
        for (const auto& line : valve->connectSoundsMale) n += Played(line);
        return n;
    };
    // With a limit of 3 the first two touches only raise the counter to 1 and 2. The third reaches
    // the limit, plays a line, sets the counter to 0 and draws a new limit from 2 to 4.
    for (int i = 0; i < 2; ++i) valve->OnFingerTouch();
    EXPECT_EQ(voiced(), 0u);
    valve->OnFingerTouch();
    EXPECT_EQ(voiced(), 1u);
    EXPECT_EQ(valve->connectCounter, 0);
    EXPECT_GE(valve->connectRand, 2);
    EXPECT_LE(valve->connectRand, 4);
}

TEST_F(ValveTest, ATouchWithNoPipeUnderTheValveDoesNothing) {
    BuildValve();
    Start();
    // Disabled after Start, so the joints are connected as usual and only the search for the pipe
    // under the valve fails.
    turned->GetSceneObject().GetComponent<engine::physics2d::BoxCollider2D>()->SetEnabled(false);
    Tap({});
    EXPECT_TRUE(host->states.empty());
    EXPECT_EQ(Played(ValveHandler::TurnSound), 0u);
    EXPECT_EQ(valve->pipeUnder.Get(), nullptr);
}

// A swipe turns the valve when |a - b| is at least 300 and the z of the cross product a x b has
// the right sign: below 0 for a positive angle, 0 or above for a negative one. For a = (100, 0)
// and b = (100, -300), a - b is (0, 300) and z is -30000, so a 90 degree valve turns.
TEST(ValveSwipe, TheSwipeTestComparesPressToFingerWithValveToPress) {
    struct Row {
        const char* what;
        engine::Vector2 a, b;
        float rotateAngle;
        bool turns;
    };
    // a = press - valve, b = finger - press (pixels).
    const Row rows[] = {
        {"|a - b| just below 300", {100.f, 0.f}, {100.f, -299.9f}, 90.f, false},
        {"|a - b| at 300", {100.f, 0.f}, {100.f, -300.f}, 90.f, true},
        {"a far finger with |a - b| below 300", {400.f, 0.f}, {400.f, -100.f}, 90.f, false},
        {"against the turning direction", {100.f, 0.f}, {100.f, 300.f}, 90.f, false},
        {"z exactly 0 is not below zero", {100.f, 0.f}, {-200.f, 0.f}, 90.f, false},
        {"z exactly 0 turns a counter-clockwise valve", {100.f, 0.f}, {-200.f, 0.f}, -90.f, true},
        {"z above 0 turns a counter-clockwise valve", {100.f, 0.f}, {100.f, 300.f}, -90.f, true},
        {"z below 0 does not turn a counter-clockwise valve", {100.f, 0.f}, {100.f, -300.f}, -90.f, false},
    };
    // The swipe test works on its arguments alone, so the manager needs no valve or world here.
    ValveInputManager manager(nullptr);
    // Away from the origin, so a calculation that used screen positions instead of differences
    // would give wrong rows.
    const engine::Vector2 valve{500.f, 700.f};
    for (const Row& row : rows) {
        const engine::Vector2 press = valve + row.a;
        EXPECT_EQ(manager.IsTurningSwipe(valve, press, press + row.b, row.rotateAngle), row.turns) << row.what;
    }
}

TEST_F(ValveTest, EveryMovementOfASwipeTouchesTheValveButTurnsItOncePerTurn) {
    BuildValve();
    Start();
    valve->connectRand = 10;
    const engine::Vector2 press = ScreenOf({}) + engine::Vector2{150.f, 0.f};
    // Here a is (150, 0) and b is (150, -y), so |a - b| is y: 300, 350 and 400 all pass, with z
    // below 0. Three touches give the six states below.
    for (float y : {300.f, 350.f, 400.f}) Drag(press, press + engine::Vector2{150.f, -y});
    EXPECT_TRUE(valve->IsTurning());
    EXPECT_EQ(host->states.size(), 6u) << "the characters react to each passing movement";
    EXPECT_EQ(valve->connectCounter, 3);
    EXPECT_EQ(Played(ValveHandler::TurnSound), 1u);

    // z is 150 * 300, above 0, so this movement does not even count as a touch and the states stay
    // at six.
    Drag(press, press + engine::Vector2{150.f, 300.f});  // against the direction
    world.Advance(0.6);
    EXPECT_EQ(host->states.size(), 6u);
    ExpectNear(EastJoint(), {0.f, -0.6f, 0.f});

    // The same swipe, still held, turns again once the turn is over.
    Drag(press, press + engine::Vector2{150.f, -420.f});
    EXPECT_EQ(host->states.size(), 8u);
    world.Advance(0.6);
    // Two quarter turns have taken the joint from east through south to west.
    ExpectNear(EastJoint(), {-0.6f, 0.f, 0.f});
}

// The turn's target is the pivot's world z less the angle, tweened as its local rotation: under a
// parent turned by 30 degrees the pivot ends at a local -60.
TEST_F(ValveTest, TheTurnTargetCountsFromThePivotsWorldAngles) {
    BuildValve();
    Start();
    engine::scene::Transform& parent = Segment().CreateChild("tilted").GetTransform();
    parent.SetEulerAngles({0.f, 0.f, 30.f});
    // Passing false keeps the pivot's local rotation, so its world angle becomes the parent's 30
    // degrees.
    pivot->SetParent(&parent, false);
    Tap({});
    world.Advance(0.6);
    // 30 - 90 = -60, which reads as 300. A target counted from the local angle of 0 would read
    // 270.
    EXPECT_NEAR(pivot->LocalEulerAngles().z, 300.f, 0.1f);
}

TEST_F(ValveTest, ACounterClockwiseValveShowsTheLeftArrowAndTurnsOnSwipesWithZNotBelowZero) {
    BuildValve(-90.f);
    Start();
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
    const engine::Vector2 press = ScreenOf({}) + engine::Vector2{150.f, 0.f};
    // This swipe would turn a clockwise valve: z is 150 * -300, below 0. The mirrored one after it
    // has z above 0 and is accepted.
    Drag(press, press + engine::Vector2{150.f, -300.f});
    EXPECT_FALSE(valve->IsTurning());
    Drag(press, press + engine::Vector2{150.f, 300.f});
    EXPECT_TRUE(valve->IsTurning());
    world.Advance(0.6);
    ExpectNear(EastJoint(), {0.f, 0.6f, 0.f});
}

TEST_F(ValveTest, ASwipePressedOffTheValveDoesNothing) {
    BuildValve();
    Start();
    // The swipe below has the length and direction that turn this valve, so the missing collider
    // is the only reason it fails.
    valveObject->Find("swipe")->SetActive(false);
    const engine::Vector2 press = ScreenOf({}) + engine::Vector2{150.f, 0.f};
    Drag(press, press + engine::Vector2{150.f, -300.f});
    EXPECT_FALSE(valve->IsTurning());
    EXPECT_TRUE(host->states.empty());
}

TEST_F(ValveTest, ResetClearsTheJointsAndTurnsBackThenTheFullUpdateFollows) {
    BuildValve();
    PipesController& controller = Start();
    Tap({});
    world.Advance(0.6);
    // Gives the joints a liquid and a spout, so that the reset has something to clear.
    for (const auto& joint : turned->Connectors) {
        joint->SetLiquid(LiquidType::Water);
        joint->SetIsPouring(true);
    }
    updates.clear();
    controller.ResetPipes();
    // Checked before time advances: the joints are cleared at the reset itself, not only when the
    // valve is back.
    for (const auto& joint : turned->Connectors) {
        EXPECT_EQ(joint->Liquid(), LiquidType::None);
        EXPECT_FALSE(joint->IsPouring());
    }
    ASSERT_FALSE(updates.empty());
    // Compares addresses: the last update must carry the controller's own list.
    EXPECT_EQ(updates.back().pipes, &controller.pipesOnLevel);

    // The way back takes 0.5 s, so at 0.3 s the pipe is still turning and the liquid set next has
    // to be removed by the second clearing.
    world.Advance(0.3);
    Joint(*turned, 0).SetLiquid(LiquidType::Water);  // a route update during the way back
    world.Advance(0.3);
    ExpectNear(EastJoint(), {0.6f, 0.f, 0.f});
    EXPECT_EQ(Joint(*turned, 0).Liquid(), LiquidType::None) << "cleared again at the end";
    EXPECT_TRUE(Joint(*east).IsConnected());
    EXPECT_FALSE(Joint(*south).IsConnected());
}

TEST_F(ValveTest, TheHandStopsAfterItsCycleAndFadesOutAtTheFirstTouch) {
    BuildValve();
    Start();
    valve->TryShowTutorial();
    EXPECT_TRUE(hand->ActiveSelf());
    // Half a second is the top of the pulse, for the hand's scale and the model's falloff alike.
    world.Advance(0.5);
    ExpectNear(hand->GetTransform().LocalScale(), Vector3::One() * 1.2f);
    EXPECT_NEAR(Falloff(*modelRenderer), 2.f, 0.02f);

    // The tap comes at 0.75 s, while the pulse is falling, so both pulses still have a quarter of
    // a second to run.
    world.Advance(0.25);
    Tap({});
    world.Advance(0.1);
    EXPECT_GT(handSprite->GetColor().a, 0.f);
    EXPECT_LT(handSprite->GetColor().a, 1.f);
    // The fade is under way 0.1 s after the tap and must be over at 0.22 s.
    world.Advance(0.12);
    EXPECT_EQ(handSprite->GetColor().a, 0.f);

    // Both pulses finish the cycle they were in, then stay at rest.
    world.Advance(0.5);
    // This is 1.47 s after the start, close to where a second cycle would peak. Rest values here
    // show that the loop ended.
    ExpectNear(hand->GetTransform().LocalScale(), Vector3::One());
    ExpectNear(model->GetTransform().LocalScale(), Vector3::One());
    EXPECT_NEAR(Falloff(*modelRenderer), 1.f, 0.02f);
}

TEST_F(ValveTest, WithoutATouchTheHandKeepsPulsingAndAFinishedTutorialShowsNothing) {
    BuildValve();
    Start();
    valve->TryShowTutorial();
    // A quarter of a second into the second cycle, so a pulse that ended after one would be back
    // at scale 1.
    world.Advance(1.25);
    EXPECT_GT(hand->GetTransform().LocalScale().x, 1.05f);

    Vexo::Services::ServicesHub::Instance().PlayerDataService()->SetWasValveTutorialCompleted(true);
    // Hidden by hand, because the first call left the hand visible and the check below could not
    // tell whether the second call showed it.
    hand->SetActive(false);
    valve->TryShowTutorial();
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(ValveTest, TheCaptionShowsTheTurnKeyAndGoesAtTheFirstTouch) {
    BuildValve();
    // The template has to be in the pool before the tutorial is shown. The shown caption writes to
    // the same log as the template, which is how its text can be read here.
    const std::shared_ptr<CaptionLog> caption = AddCaption();
    Start();
    valve->TryShowTutorial();
    EXPECT_EQ(caption->text, ValveHandler::TutorialTextKey);
    EXPECT_EQ(caption->delay, 0.f);
    EXPECT_EQ(caption->maxTextSize, 65.f);
    EXPECT_EQ(caption->bounceTime, 0.5f);
    ASSERT_EQ(host->activeScreenParent->ChildCount(), 1u);
    Tap({});
    EXPECT_EQ(caption->stops, 1);
    // The caption is told to stop during the tap, but its object is looked for only after a step,
    // when its removal has taken effect.
    Step();
    EXPECT_EQ(host->activeScreenParent->ChildCount(), 0u);
}

// Tests the tweener without a valve handler or input: Initialize gets the model, and the tests
// call the tweener directly.
class BlinkTweenerTest : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        SceneObject& object = SceneObject::Create("valve");
        model = &object.CreateChild("model");
        // A scale other than 1 shows that the pulse is relative to the model: it peaks at 2.2,
        // which is 2 * 1.1, and returns to 2.
        model->GetTransform().SetLocalScale({2.f, 2.f, 2.f});
        renderer = &model->AddComponent<engine::render::MeshRenderer>();
        tweener = &object.AddComponent<BlinkTweener>();
        tweener->Initialize(model);
    }
    float Scale() const { return model->GetTransform().LocalScale().x; }
    SceneObject* model = nullptr;
    engine::render::MeshRenderer* renderer = nullptr;
    BlinkTweener* tweener = nullptr;
};

TEST_F(BlinkTweenerTest, ThePulseRisesAndFallsHalfASecondEachWayAndStopsAfterItsCycle) {
    // The rest value is already in the block after Initialize, before a pulse has run.
    EXPECT_EQ(Falloff(*renderer), 1.f);
    tweener->StartBlinkEffect();
    world.Advance(0.5);
    EXPECT_NEAR(Falloff(*renderer), 2.f, 0.02f);
    EXPECT_NEAR(Scale(), 2.2f, 0.02f);
    world.Advance(0.5);
    EXPECT_NEAR(Falloff(*renderer), 1.f, 0.02f);
    EXPECT_NEAR(Scale(), 2.f, 0.02f);
    world.Advance(0.25);
    EXPECT_GT(Falloff(*renderer), 1.3f) << "it loops";

    // Stopped at 1.25 s, during the second rise. The cycle still peaks at 1.5 s and comes to rest
    // at 2 s.
    tweener->StopBlinkEffect();
    world.Advance(0.25);
    EXPECT_NEAR(Falloff(*renderer), 2.f, 0.02f) << "the cycle runs on";
    world.Advance(0.5);
    EXPECT_NEAR(Falloff(*renderer), 1.f, 0.02f);
    // At 2.5 s a third cycle would be at its peak, so a value of 1 here proves that none began.
    world.Advance(0.5);
    EXPECT_NEAR(Falloff(*renderer), 1.f, 0.02f);
    EXPECT_NEAR(Scale(), 2.f, 0.02f);
}

TEST_F(BlinkTweenerTest, ColoursAndTintGoToTheRendererAndTheThemesFindIt) {
    int raised = 0;
    tweener->OnMaterialSet.Add(engine::Owner::Global(), [&] { ++raised; });
    tweener->SetPropertyColor(engine::Color(1.f, 0.f, 0.f, 1.f), "_Tint");
    // Searches upward from the model through the interface, so the tweener on the parent is found
    // without naming its class.
    auto* themed = model->GetComponentInParent<Vexo::Services::IThemedBlinkTweener>(true);
    ASSERT_NE(themed, nullptr);
    themed->SetOutlineColor(engine::Color(0.f, 1.f, 0.f, 1.f));
    tweener->SetTintEffect(0.3f);
    // Three setters ran but the event was raised twice, so not every write to the block is
    // announced.
    EXPECT_EQ(raised, 2);
    engine::render::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // All three values are read from one block, so each setter must keep what the others wrote.
    // The tint goes into the same falloff property that the pulse animates.
    EXPECT_EQ(block.GetColor("_Tint"), engine::Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(block.GetColor(BlinkTweener::OutlineColorProperty), engine::Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(block.GetFloat(BlinkTweener::FalloffPowerProperty), 0.3f);
}

}  // namespace
}  // namespace PuzzleTest
