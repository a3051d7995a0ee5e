// The draggable hose in its segment: wiring of its parts, its route length, the end's tween state
// with flow, the drag layer, resets, and one hose played from pick-up to a pulsing plugged-in end.
#include <gtest/gtest.h>

#include <cmath>

#include "HoseSegment.h"
#include "TouchWorld.h"
#include "engine/core/math/Quaternion.h"
#include "puzzle/Hoses/HoseTweener.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Valves/ValveHandler.h"
#include "services/Data/Hose/HoseData.h"
#include "services/DataHub/DataHub.h"

namespace PuzzleTest {
namespace {

using State = HoseTweener::HoseTweenState;

// Fixture for one segment of hoses. SetUp builds the segment but does not wake it, so a test can
// still change fields that are read on waking and then call Activate() for the parts alone, or
// Start() to have liquid run as well. The pointers in h and parts belong to objects of the
// segment.
class HoseTest : public TouchWorld {
protected:
    void SetUp() override {
        TouchWorld::SetUp();
        // A pulse that moves, so the test can see it.
        hoseData = Sprocklet::Data::DataHub::Instance()->HoseData();
        // The hose settings are reached through the shared data hub, so the changed durations
        // would carry over into later tests if TearDown did not put this value back.
        savedSettings = hoseData->hoseTweenSettings;
        auto settings = std::make_shared<HoseTweenSettings>();
        settings->movementDuration = 0.3f;
        settings->dangleDuration = 0.3f;
        hoseData->hoseTweenSettings = engine::ObjectPtr::From(settings);
        // hoseCount is read here, so a derived fixture has to set it before it calls this SetUp.
        parts = hose_segment::BuildHoseSegment(Segment(), hoseCount);
        h = parts.hoses[0];
    }
    void TearDown() override {
        hoseData->hoseTweenSettings = savedSettings;
        TouchWorld::TearDown();
    }
    // The segment's puzzle starts as the level runtime starts it.
    void Start() {
        // The order matters: the parts wake first, the solver is then given the controller and the
        // joint the liquid starts from, and the controller is initialized last, when the solver
        // already knows it.
        Activate();
        controller = &AddController();
        solver = &Segment().AddComponent<WaterEffectController>();
        solver->Initialize(controller, parts.start, &host->finals, false, false);
        controller->Initialize();
    }
    // The tweener is there once the hose has woken, so call this after Activate() or Start();
    // before that there may be nothing to dereference.
    HoseTweener& Tweener() const { return *h.hose->Tweener(); }
    // This is the handler's object, the parent of the free connector. Checks of depth read h.free
    // instead, because the connector is what gets moved between layers.
    Vector3 EndAt() const { return h.handler->GetTransform().Position(); }
    Vector3 SocketAt(size_t i = 0) const { return parts.targetSockets[i]->GetTransform().Position(); }
    // Picks the end up and drags it to `to`, step by step as a finger does.
    void DragEndTo(Vector3 to) {
        h.handler->OnFingerTouch({EndAt().x, EndAt().y});
        // The handler is called directly, past the input events. One drag call sets the goal and
        // the 60 frames give the end time to arrive. The end is still held afterwards: the caller
        // releases it with OnFingerTouchEnd().
        h.handler->OnFingerDrag({to.x, to.y});
        Step(60);
    }

    int hoseCount = 1;
    std::shared_ptr<Sprocklet::Data::HoseData> hoseData;
    engine::ObjectPtr savedSettings;
    HoseSegmentParts parts;
    HoseParts h;
    PipesController* controller = nullptr;
    WaterEffectController* solver = nullptr;
};

// BuildHose leaves the free end at the hose's root, so the 6 units measured here come from waking
// alone. The turn has to be made before Activate() for the same reason.
TEST_F(HoseTest, WakingWiresTheEndsAndRestsTheFreeEndAgainstTheFixedEndsUpAxis) {
    // Turned a quarter: the fixed end's up axis points to -x, so the free end rests 6 units to +x.
    h.fixed->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.f, 0.f, 90.f));
    Activate();
    EXPECT_EQ(h.hose->FixedConnector(), h.fixed);
    EXPECT_EQ(h.hose->FreeConnector(), h.free);
    EXPECT_EQ(h.hose->MovementHandler(), h.handler);
    ASSERT_NE(h.hose->Tweener(), nullptr);
    EXPECT_EQ(h.handler->Tweener(), h.hose->Tweener());
    EXPECT_NEAR(EndAt().x, 6.f, 1e-3f);
    EXPECT_NEAR(EndAt().y, 0.f, 1e-3f);
    // The handler's bounds are the hose's nearest and farthest distances: 1.2 and 12.
    const Vector3 near = h.handler->BoundPosition({0.5f, 0.f, 0.f});
    // Both probes lie on the x axis through the root, so clamping the distance changes x alone:
    // 0.5 is pushed out to 1.2 and 20 is pulled in to 12.
    const Vector3 far = h.handler->BoundPosition({20.f, 0.f, 0.f});
    EXPECT_NEAR(near.x, 1.2f, 1e-3f);
    EXPECT_NEAR(far.x, 12.f, 1e-3f);
    EXPECT_EQ(h.view->Material(), h.rope->currentMaterial) << "the flow view draws on the rope";
    EXPECT_EQ(h.view->ParticleSystems().size(), 2u);
}

TEST_F(HoseTest, TheRouteLengthIsAShareOfTheRopeWhenDynamicElseThePipesOwn) {
    Activate();
    Step(5);
    // Read once and used for all cases, which holds because no frame runs in between. The check
    // that it exceeds 5 (the ends rest 6 apart) keeps a rope that was not laid out, with length 0,
    // from passing as half of 0.
    const float spline = h.rope->SplineLength();
    ASSERT_GT(spline, 5.f);
    h.hose->pipeLength = 3.5f;
    struct Case {
        bool dynamic;
        float multiplier;
        float expected;
    };
    // The last case keeps the multiplier at 0.5 to show that it is ignored along with the spline
    // once the length is not dynamic.
    const Case cases[] = {{true, 0.5f, 0.5f * spline}, {true, 0.25f, 0.25f * spline}, {false, 0.5f, 3.5f}};
    for (const Case& c : cases) {
        h.hose->isLengthDynamic = c.dynamic;
        h.hose->dynamicLengthMultiplier = c.multiplier;
        EXPECT_FLOAT_EQ(h.hose->Length(), c.expected) << c.dynamic << " " << c.multiplier;
    }
}

// Both handles point at the opposite end along x, so the spline has no bend and is as long as the
// gap of 10. The hose's multiplier and dynamic flag are left at their defaults, so the 5 also
// fixes the default share at one half.
TEST_F(HoseTest, ARopeOfTenUnitsGivesTheRouteLengthFive) {
    ElasticRopeController& rope = Segment().CreateChild("straight").AddComponent<ElasticRopeController>();
    SceneObject& first = rope.GetSceneObject().CreateChild("first");
    SceneObject& last = rope.GetSceneObject().CreateChild("last");
    last.GetTransform().SetLocalPosition({10.f, 0.f, 0.f});
    rope.FirstPoint = &first.GetTransform();
    rope.LastPoint = &last.GetTransform();
    rope.FirstDirection = &first.CreateChild("d").GetTransform();
    rope.LastDirection = &last.CreateChild("d").GetTransform();
    rope.FirstDirection->SetLocalPosition({1.f, 0.f, 0.f});
    rope.LastDirection->SetLocalPosition({-1.f, 0.f, 0.f});
    rope.material = std::make_shared<engine::render::Material>("Hose");
    // Swapped in before waking, so the hose starts its life with the straight rope and not with
    // the one BuildHose gave it.
    h.hose->elasticRopeController = &rope;
    Activate();
    Step(5);
    EXPECT_NEAR(rope.SplineLength(), 10.f, 0.05f) << "a straight rope";
    EXPECT_NEAR(h.hose->Length(), 5.f, 0.03f);
}

TEST_F(HoseTest, FlowWithOnlyTheFixedEndPluggedInSendsTheFreeEndHomeAndARepeatedValueDoesNothing) {
    Start();
    world.Advance(2.0);  // the route has filled the hose
    ASSERT_TRUE(h.hose->HasActiveWaterFlow());
    ASSERT_TRUE(h.fixed->IsConnected());
    ASSERT_FALSE(h.free->IsConnected());
    EXPECT_NE(Tweener().State(), State::PassingLiquid);

    h.handler->GetTransform().SetPosition({3.f, -9.f, 0.f});
    // Stops whatever tween is running, so that the end stays at (3, -9) and the state seen next
    // can come only from the change of flow.
    Tweener().StopAllTweens();
    // The flow was true until now, so this is a real change and the hose checks its end. The same
    // call further down finds the value already false.
    h.hose->SetHasActiveWaterFlow(false);
    EXPECT_EQ(Tweener().State(), State::Returning);
    world.Advance(0.7);
    EXPECT_NEAR(EndAt().x, 0.f, 0.05f);
    // The looser bound on y leaves room for the dangle, which has started by now and moves the end
    // about its rest point at (0, -6).
    EXPECT_NEAR(EndAt().y, -6.f, 0.3f);
    ASSERT_EQ(Tweener().State(), State::Dangling) << "home, no socket there: it dangles";
    h.hose->SetHasActiveWaterFlow(false);
    EXPECT_EQ(Tweener().State(), State::Dangling) << "the same value checks nothing";
    h.hose->SetHasActiveWaterFlow(true);
    EXPECT_EQ(Tweener().State(), State::Returning) << "flow with a loose end: home, not a pulse";
}

TEST_F(HoseTest, WhileDraggedTheHoseItsSocketAndItsEndComeForwardAndGoBackOnRelease) {
    Start();
    world.Advance(0.3);
    // The source's socket, found through the connection the fixed end made after the start. It has
    // to come forward together with the hose plugged into it.
    HoseConnector* socket = h.fixed->ToPipeConnector();
    ASSERT_NE(socket, nullptr);
    EXPECT_FLOAT_EQ(h.rope->CurrentZPos(), 2.f) << "the controller's depth for the only hose";
    EXPECT_FLOAT_EQ(h.free->GetTransform().Position().z, 2.f) << "a resting end lies on the rope's layer";

    h.handler->OnFingerTouch({EndAt().x, EndAt().y});
    h.handler->OnFingerDrag({2.f, -7.f});
    EXPECT_TRUE(h.hose->IsDragging());
    EXPECT_EQ(h.hose->PipeConnector(), &socket->GetTransform());
    // Hose, socket and free end are already at the drag depth before a frame has run, so the drag
    // call itself moves them.
    EXPECT_FLOAT_EQ(h.hose->GetTransform().Position().z, CorrugatedHose::DragZ);
    EXPECT_FLOAT_EQ(socket->GetTransform().Position().z, CorrugatedHose::DragZ);
    EXPECT_FLOAT_EQ(h.free->GetTransform().Position().z, CorrugatedHose::DragZ);
    EXPECT_FLOAT_EQ(h.rope->CurrentZPos(), 0.f);
    // Frames normally put a loose end on the rope's layer, which is 0 during the drag. These ten
    // show that this placing pauses, since otherwise the end would leave DragZ.
    Step(10);
    EXPECT_FLOAT_EQ(h.free->GetTransform().Position().z, CorrugatedHose::DragZ) << "not placed while dragged";

    h.handler->OnFingerTouchEnd();
    EXPECT_FALSE(h.hose->IsDragging());
    EXPECT_FLOAT_EQ(h.hose->GetTransform().Position().z, 0.f);
    EXPECT_FLOAT_EQ(socket->GetTransform().Position().z, 0.f);
    // The hose and its socket went back within the release call, but the free end is placed by the
    // frame update and needs one step.
    Step();
    EXPECT_FLOAT_EQ(h.free->GetTransform().Position().z, 0.f) << "back on the rope's layer, 0 after a drag";
}

TEST_F(HoseTest, ResetDuringAPlugInFreesTheReservedSocketAndSendsTheEndHome) {
    Start();
    world.Advance(0.3);
    DragEndTo(SocketAt());
    h.handler->OnFingerTouchEnd();
    // Releasing the end at a free socket starts the plug-in and reserves that socket, so both must
    // hold before the reset has anything to undo.
    ASSERT_EQ(Tweener().State(), State::Connecting);
    ASSERT_TRUE(parts.targetSockets[0]->IsLockedForConnection());

    h.hose->Reset();
    EXPECT_FALSE(parts.targetSockets[0]->IsLockedForConnection());
    EXPECT_EQ(Tweener().State(), State::Returning);
    EXPECT_FALSE(h.hose->HasActiveWaterFlow());
    // Longer than the 0.6 s after which an undisturbed plug-in is complete in the full
    // play-through, so one that survived the reset would show up as connected.
    world.Advance(0.8);
    EXPECT_FALSE(h.free->IsConnected()) << "the plug-in was called off";
    EXPECT_FALSE(parts.targetSockets[0]->IsConnected());
    EXPECT_NEAR(EndAt().y, -6.f, 0.3f);
}

TEST_F(HoseTest, ATurningValveResetsTheHoseBesideItsPipeAndBreaksTheReservationOnTheTurnedSockets) {
    SceneObject& valveObject = Segment().CreateChild("valve");
    // The valve stays inactive through the start; the test calls its method directly and needs
    // just its pipe fields.
    valveObject.SetActive(false);
    auto& valve = valveObject.AddComponent<ValveHandler>();
    valve.pipes = {parts.targets[0]};
    Start();
    world.Advance(2.0);
    ASSERT_TRUE(h.hose->HasActiveWaterFlow());
    DragEndTo(SocketAt());
    h.handler->OnFingerTouchEnd();
    ASSERT_TRUE(parts.targetSockets[0]->IsLockedForConnection());

    // The source pipe holds the hose's fixed end in its socket, which makes this the hose beside
    // the valve. The turned pipe is the target, whose socket the free end has just reserved. One
    // call thus has to act on both ends of the hose.
    valve.pipeUnder = parts.source;
    valve.FreeHoseConnections();
    EXPECT_FALSE(parts.targetSockets[0]->IsLockedForConnection());
    EXPECT_FALSE(h.hose->HasActiveWaterFlow()) << "the hose beside the valve's pipe was reset";
    // -0.06 is the value of an empty hose, against 1.06 for a filled one, so the reset empties the
    // view at once and does not let it drain.
    EXPECT_FLOAT_EQ(h.view->Material()->GetFloat("_WaterEnd"), -0.06f);
    EXPECT_EQ(Tweener().State(), State::Returning);
    world.Advance(0.8);
    EXPECT_FALSE(parts.targetSockets[0]->IsConnected());
}

TEST_F(HoseTest, TouchingAnEndDuringItsPlugInPlaysTheReactionButLeavesTheEndAlone) {
    Start();
    world.Advance(0.3);
    DragEndTo(SocketAt());
    h.handler->OnFingerTouchEnd();
    ASSERT_EQ(Tweener().State(), State::Connecting);
    // Far enough to be under way but short of the end: with the 0.6 s below, the plug-in gets 0.7
    // s in all.
    world.Advance(0.1);
    // Clears what the pick-up recorded, so the reaction found below must come from the tap.
    host->states.clear();
    const Vector3 before = EndAt();
    Tap(EndAt());
    ASSERT_FALSE(host->states.empty());
    EXPECT_EQ(host->states.back().state, CharactersState::HosePickUp);
    EXPECT_FALSE(h.handler->IsDragging());
    EXPECT_EQ(Tweener().State(), State::Connecting);
    EXPECT_NEAR(Vector3::Distance(EndAt(), before), 0.f, 1e-4f);
    world.Advance(0.6);
    EXPECT_TRUE(h.free->IsConnected()) << "the plug-in ends as it would have";
}

// Input switched off mid-drag sends a drag end and a release without a position.
TEST_F(HoseTest, ASynthesizedReleaseEndsTheDragWhereTheEndIs) {
    Start();
    world.Advance(0.3);
    // Tap presses without letting go, so the end is held from here on and the drag that follows
    // continues the same press.
    Tap(EndAt());
    Drag(ScreenOf(EndAt()), ScreenOf({3.f, -9.f, 0.f}));
    Step(10);
    ASSERT_TRUE(h.handler->IsDragging());
    const Vector3 before = EndAt();
    // The events carry default data, so a handler that moved the end to the event's position would
    // make it jump. The x and y checks below would catch that.
    input->dragEnd.Raise(PointerEventData{});
    input->up.Raise(PointerEventData{});
    EXPECT_FALSE(h.handler->IsDragging());
    EXPECT_FALSE(h.hose->IsDragging());
    EXPECT_NEAR(EndAt().x, before.x, 1e-4f) << "released where it is (back on depth 0)";
    EXPECT_NEAR(EndAt().y, before.y, 1e-4f);
    EXPECT_EQ(Tweener().State(), State::Returning) << "from there it goes home";
}

// Two hoses with roots at x 0 and x 10. The count is set before the base SetUp because the segment
// is built there; h stays the first hose.
class TwoHoseTest : public HoseTest {
protected:
    void SetUp() override {
        hoseCount = 2;
        HoseTest::SetUp();
    }
};

TEST_F(TwoHoseTest, ADraggedEndHittingALooseOneSendsThatOneHome) {
    Start();
    world.Advance(0.3);
    const HoseParts& other = parts.hoses[1];
    auto* hits = other.free->GetComponentInChildren<HoseToHoseCollisionHandler>();
    ASSERT_NE(hits, nullptr);
    // Hose 1 rests at (10, -6). It is put elsewhere and its tweens are stopped, so that the way
    // home is long enough to be seen.
    other.handler->GetTransform().SetPosition({8.f, -8.f, 0.f});
    other.hose->Tweener()->StopAllTweens();
    // Marks the first hose's end as moving instead of playing a drag, and the collision is then
    // reported by hand with a point to the left of the other end. The test thus depends on no
    // physics contact.
    h.free->SetIsMoving(true);
    hits->CollideWithAnotherHose({7.f, -8.f, 0.f});
    EXPECT_EQ(other.hose->Tweener()->State(), State::Returning) << "the hit is replaced by the way home";
    world.Advance(0.7);
    EXPECT_NEAR(other.handler->GetTransform().Position().x, 10.f, 0.05f);
    EXPECT_NEAR(other.handler->GetTransform().Position().y, -6.f, 0.3f);
}

// The whole road of one hose: picked up by touch, dragged onto the target's socket, plugged in, the
// target pipe and the hose filled, and the plugged-in end pulsing with the flow.
TEST_F(HoseTest, OneHosePlaysFromPickUpThroughPlugInToAFilledRouteAndAPulsingEnd) {
    Start();
    world.Advance(2.0);
    ASSERT_TRUE(h.hose->HasActiveWaterFlow()) << "the source fills the hose through its fixed end";
    EXPECT_FLOAT_EQ(h.view->Material()->GetFloat("_WaterEnd"), 1.06f);
    // The liquid enters through the fixed end, so the forward system at index 0 emits and the
    // reversed one stays silent.
    EXPECT_TRUE(h.particles[0]->IsEmitting());
    EXPECT_FALSE(h.particles[1]->IsEmitting());
    EXPECT_FALSE(parts.targets[0]->HasActiveWaterFlow());

    Tap(EndAt());
    ASSERT_TRUE(h.handler->IsDragging()) << "the press picked the end up";
    EXPECT_EQ(host->states.back().state, CharactersState::HosePickUp);
    const engine::Vector2 press = ScreenOf(EndAt());
    for (int i = 1; i <= 10; ++i) {
        // Each pass goes i tenths of the way still left from where the end is now, not from where
        // it started. The first covers a tenth of it, and the last, with i = 10, aims exactly at
        // the socket even if the end lagged behind.
        const Vector3 at = EndAt() + (SocketAt() - EndAt()) * (static_cast<float>(i) / 10.f);
        Drag(press, ScreenOf({at.x, at.y, 0.f}));
        Step(6);
    }
    EXPECT_TRUE(h.hose->IsDragging());
    EXPECT_NEAR(EndAt().x, SocketAt().x, 0.2f);
    input->up.Raise(PointerEventData{ScreenOf(SocketAt()), press});
    EXPECT_FALSE(h.handler->IsDragging());
    ASSERT_EQ(Tweener().State(), State::Connecting);
    EXPECT_TRUE(h.handler->CanCollectCoin());

    world.Advance(0.6);
    ASSERT_TRUE(h.free->IsConnected());
    EXPECT_TRUE(parts.targetSockets[0]->IsConnected());
    const float pluggedZ = h.free->GetTransform().Position().z;
    // Moves the rope's layer 3 units away. A loose end would follow it on the next frame, as the
    // drag test shows, while a plugged-in one must stay in its socket's depth.
    h.rope->SetCurrentZPos(pluggedZ + 3.f);
    Step();
    EXPECT_FLOAT_EQ(h.free->GetTransform().Position().z, pluggedZ) << "a plugged-in end keeps its depth";
    world.Advance(3.0);
    EXPECT_TRUE(parts.targets[0]->HasActiveWaterFlow()) << "the liquid runs on into the target";
    EXPECT_TRUE(h.hose->HasActiveWaterFlow());
    ASSERT_EQ(Tweener().State(), State::PassingLiquid);
    EXPECT_TRUE(Tweener().HasSequence());
    const Vector3 node0 = h.node->GetTransform().Position();
    bool moved = false;
    // Compares up to 30 frames with one starting position and stops at the first difference,
    // because a pulse may pass through its starting point and a single late sample could miss it.
    for (int i = 0; i < 30 && !moved; ++i) {
        Step();
        moved = Vector3::Distance(h.node->GetTransform().Position(), node0) > 1e-3f;
    }
    EXPECT_TRUE(moved) << "the end pulses";
}

}  // namespace
}  // namespace PuzzleTest
