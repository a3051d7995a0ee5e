// Pins: the handlers that hide the joints they touch and bring them back, and the pins that slide out
// and fall, or bounce off a pin still lying across their way.
#include <gtest/gtest.h>

#include "TouchWorld.h"
#include "engine/core/base/Time.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Pins/PinHandler.h"
#include "puzzle/Pins/PinStickHandler.h"
#include "puzzle/Valves/ValveHandler.h"

namespace PuzzleTest {
namespace {

using HelperClasses::LayerManager;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PinTest : public TouchWorld {
protected:
    void SetUp() override {
        TouchWorld::SetUp();
        // The counter hangs on the fixture's anchor and not on a scene object, so it keeps
        // counting after the segment is destroyed. The test that destroys the segment relies on
        // this to show that no late opening fires.
        PinHandler::OnPinOpened().Add(anchor.GetOwner(), [this] { ++opened; });
    }
    void TearDown() override {
        // The time scale is global. Tests set it to 0 or 0.5, and a value left behind would slow
        // or stop the timers of the next test.
        engine::Time::SetTimeScale(1.f);
        TouchWorld::TearDown();
    }

    // A pin 2 long along its up axis (turned by zAngle degrees), on "PinMovement", kinematic until out.
    PinStickHandler& AddPin(const std::string& name, Vector3 position, float zAngle = 0.f) {
        SceneObject& o = Segment().CreateChild(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles({0.f, 0.f, zAngle});
        o.SetLayer(LayerManager::PinMovementLayer());
        o.AddComponent<engine::physics3d::BoxCollider>().SetSize({0.2f, 2.f, 0.2f});
        auto& body = o.AddComponent<engine::physics3d::Rigidbody>();
        // The body must not fall by itself: the pin moves by its slide, and gravity takes over
        // only when the slide ends. Tests read this switch to tell whether a pin is out.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        SceneObject& model = o.CreateChild(name + "_model");
        SceneObject& hand = o.CreateChild(name + "_hand");
        // The tutorial fades the hand by the alpha of its sprite, so the hand needs a renderer.
        hand.AddComponent<engine::render::SpriteRenderer>();
        auto& pin = o.AddComponent<PinStickHandler>();
        pin.pinStickModel = &model;
        pin.tapHand = &hand;
        return pin;
    }

    // A pin handler: a trigger box of `size`.
    PinHandler& AddHolder(const std::string& name, Vector3 position, Vector3 size, SceneObject* parent = nullptr) {
        SceneObject& o = (parent ? *parent : Segment()).CreateChild(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<engine::physics3d::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        auto& holder = o.AddComponent<PinHandler>();
        holder.pinHolder = &o.CreateChild(name + "_model");
        return holder;
    }

    // Call it after the pipes, handlers and pins are added, so that they wake together. The 0.2 s
    // let the handlers find and hide the joints they touch; the updates and vibrations recorded
    // until then are dropped, so a test counts only what it causes itself.
    PipesController& Start() {
        Activate();
        PipesController& controller = AddController();
        controller.Initialize();
        world.Advance(0.2);
        updates.clear();
        vibration->played.clear();
        return controller;
    }

    static engine::physics3d::Rigidbody& Body(PinStickHandler& pin) { return *pin.rigidBody.Get(); }

    engine::LifetimeAnchor anchor;
    int opened = 0;
};

TEST_F(PinTest, AHandlerHidesTheJointsItTouchesAndOpeningBringsThemBack) {
    Pipe& a = AddPipe("a", {}, {{0.6f, 0.f, 0.f}, {-0.6f, 0.f, 0.f}});
    Pipe& e = AddPipe("e", {2.f, 0.f, 0.f}, {{-0.8f, 0.f, 0.f}});
    // The box reaches from x = -0.6 to 0.6 and so touches both joints of the first pipe. The
    // neighbour's joint at 2 - 0.8 = 1.2 stays outside and is not hidden, but loses its partner.
    PinHandler& holder = AddHolder("holder", {}, {1.2f, 0.5f, 0.5f});
    // A valve's pipe under a second handler.
    SceneObject& valveObject = Segment().CreateChild("valve");
    valveObject.GetTransform().SetPosition({0.f, 5.f, 0.f});
    valveObject.AddComponent<ValveHandler>();
    Pipe& turned = AddPipe(valveObject, "turned", {}, {{0.6f, 0.f, 0.f}});
    // Same box and same joint offset as under the first handler, so only the valve above the pipe
    // can explain why nothing is hidden here.
    PinHandler& valveHolder = AddHolder("valveHolder", {0.f, 5.f, 0.f}, {1.2f, 0.5f, 0.5f});

    PipesController& controller = Start();
    const Vector3 shift{100.f, 100.f, 100.f};
    ExpectNear(holder.shiftVector, shift);
    ExpectNear(holder.pinHolder->GetTransform().LocalPosition(), {0.f, 0.f, -5.f});
    ASSERT_TRUE(holder.connectorsUnder.has_value());
    ASSERT_EQ(holder.connectorsUnder->size(), 2u);
    // A hidden joint is placed at the shift times a running index, not moved by it: the first goes
    // to 100 and the second to 200 on each axis, and the index then stands at 3. Separate places
    // keep hidden joints from meeting one another.
    ExpectNear(Joint(a, 0).GetTransform().Position(), shift * 1.f);
    ExpectNear(Joint(a, 1).GetTransform().Position(), shift * 2.f);
    EXPECT_EQ(holder.shiftIndex, 3);
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(Joint(a, i).IsEffectEnabled());
    EXPECT_FALSE(Joint(e).IsConnected()) << "the hidden joint left its neighbour";
    EXPECT_TRUE(a.NearPipes.empty());

    ASSERT_TRUE(valveHolder.connectorsUnder.has_value());
    EXPECT_TRUE(valveHolder.connectorsUnder->empty()) << "valve pipes are never hidden";
    ExpectNear(Joint(turned).GetTransform().Position(), {0.6f, 5.f, 0.f});
    EXPECT_TRUE(Joint(turned).IsEffectEnabled());

    // Marked as pouring so that the join after the opening asks for a new route. Opening itself
    // runs one update at once without a list of pipes; the second comes some frames later, when
    // the joints touch again, and carries the pipes on the level.
    Joint(e).SetIsPouring(true);
    holder.OnFingerTouch();
    EXPECT_TRUE(holder.isPinOpen);
    EXPECT_EQ(opened, 1);
    ExpectNear(Joint(a, 0).GetTransform().Position(), {0.6f, 0.f, 0.f});
    ExpectNear(Joint(a, 1).GetTransform().Position(), {-0.6f, 0.f, 0.f});
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(Joint(a, i).IsEffectEnabled());
    ASSERT_EQ(updates.size(), 1u) << "the opened pin's route update runs at once";
    EXPECT_EQ(updates[0].pipes, nullptr);

    Step(3);
    EXPECT_TRUE(Joint(e).IsConnected());
    ASSERT_EQ(updates.size(), 2u) << "the join with a pouring joint asks for another";
    EXPECT_EQ(updates[1].pipes, &controller.pipesOnLevel);
    EXPECT_EQ(holder.connectorsUnder->size(), 2u) << "an open handler hides nothing more";

    holder.OnFingerTouch();
    EXPECT_EQ(opened, 1) << "a handler opens once";
}

TEST_F(PinTest, AHandlerNothingTouchedDoesNotOpen) {
    PinHandler& holder = AddHolder("holder", {}, {0.5f, 0.5f, 0.5f});
    Start();
    // With no joint under it the handler ignores the touch: it stays closed and raises no event.
    holder.OnFingerTouch();
    EXPECT_FALSE(holder.isPinOpen);
    EXPECT_EQ(opened, 0);
}

TEST_F(PinTest, AFreePinSlidesOutOpensItsHandlersFallsAndGoesASecondLater) {
    Pipe& q = AddPipe("q", {1.5f, 1.2f, 0.f}, {{-0.9f, 0.f, 0.f}});
    // The handler covers y from 0.7 to 1.7 and the pin reaches from -1 to 1, so they overlap and
    // the pin lists this handler as one to open. The pipe's joint, at x = 0.6, is near enough to
    // be hidden as well.
    PinHandler& holder = AddHolder("holder", {0.f, 1.2f, 0.f}, {1.f, 1.f, 1.f});
    PinStickHandler& pin = AddPin("pin", {});
    AddEffect(PinStickHandler::ReleaseEffect);
    Start();
    EXPECT_EQ(pin.pinLength, 2.f);
    ExpectNear(pin.pinStickModel->GetTransform().LocalPosition(), {0.f, 0.f, -5.f});
    EXPECT_FALSE(pin.tapHand->ActiveSelf());
    ASSERT_EQ(pin.pins.size(), 1u);
    ASSERT_EQ(holder.connectorsUnder->size(), 1u);

    // The touch does a lot before any sliding: sound, vibration, tutorial mark, release effect,
    // the model shrunk to 0.9 and the pin brought forward to z = -3. The slide length below is
    // measured from that new z.
    Tap({});
    EXPECT_TRUE(pin.isReleased);
    EXPECT_EQ(Played(PinStickHandler::OpenSound), 1u);
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::MediumImpact});
    EXPECT_TRUE(Vexo::Services::ServicesHub::Instance().PlayerDataService()->WasPinTutorialCompleted());
    ExpectNear(pin.pinStickModel->GetTransform().LocalScale(), Vector3::One() * 0.9f);
    EXPECT_NEAR(pin.GetTransform().Position().z, -3.f, 1e-4f);
    // One release effect per handler, under the level, at the handler with z -10.
    ASSERT_EQ(host->levelObject->ChildCount(), 1u);
    ExpectNear(host->levelObject->GetTransform().Child(0).Position(), {0.f, 1.2f, -10.f});

    // The slide ends where the pin clears the handler: the distance from the handler to the pin's tail.
    const float dist = Vector3::Distance({0.f, 1.2f, 0.f}, {0.f, -0.9f, -3.f});
    world.Advance(0.3);
    ExpectNear(pin.pinStickModel->GetTransform().LocalScale(), Vector3::One());
    EXPECT_NEAR(pin.GetTransform().Position().y, dist * (0.3f / 0.35f) * (0.3f / 0.35f), 0.05f) << "in-quad";
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Body(pin).IsKinematic());
    // Past 0.35 s the slide is over. Only now does the handler open and bring the joint back, and
    // the body turns from kinematic to falling.
    world.Advance(0.07);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(holder.isPinOpen);
    ExpectNear(Joint(q).GetTransform().Position(), {0.6f, 1.2f, 0.f});
    EXPECT_FALSE(Body(pin).IsKinematic());
    EXPECT_TRUE(Body(pin).UseGravity());

    // The deactivation counts unscaled time.
    engine::Time::SetTimeScale(0.f);
    world.Advance(0.9);
    EXPECT_TRUE(pin.GetSceneObject().ActiveSelf());
    world.Advance(0.15);
    EXPECT_FALSE(pin.GetSceneObject().ActiveSelf());

    pin.OnFingerTouch();
    EXPECT_EQ(Played(PinStickHandler::OpenSound), 1u) << "a pin comes out once";
}

TEST_F(PinTest, APinWithNoHandlerSlidesAsIfTheHandlerStoodAtTheWorldOrigin) {
    PinStickHandler& pin = AddPin("pin", {3.f, 4.f, 0.f});
    Start();
    pin.OnFingerTouch();
    // The distance is about 5.25, and 0.73 of it is 3.86, so the pin is near y = 7.86 after 0.3 s.
    // A missing handler changes the length of the slide but does not stop the pin from coming out.
    const float dist = Vector3::Distance({}, {3.f, 4.f - 0.9f, -3.f});  // from the origin to the pin's tail
    world.Advance(0.3);
    EXPECT_NEAR(pin.GetTransform().Position().y, 4.f + dist * (0.3f / 0.35f) * (0.3f / 0.35f), 0.05f) << "in-quad";
    world.Advance(0.1);
    EXPECT_FALSE(Body(pin).IsKinematic());
}

TEST_F(PinTest, APinCrossedByAPinStillInBouncesAndStaysThenComesOutOnceTheOtherIsOut) {
    PinStickHandler& a = AddPin("a", {});
    // Turned by 90 degrees, this pin lies flat across the way of the first. It is 0.2 thick and
    // centred at y = 2, so its lower side is at 1.9, which is both the hit point and the distance
    // from the first pin's centre.
    PinStickHandler& b = AddPin("b", {0.f, 2.f, 0.f}, 90.f);
    AddEffect(PinStickHandler::StuckEffect);
    Start();
    // Half speed shows that the bounce runs on scaled time: each wait below counts for half its
    // length.
    engine::Time::SetTimeScale(0.5f);

    Vector3 hitPoint;
    EXPECT_FALSE(a.CanReleasePin(hitPoint));
    ExpectNear(hitPoint, {0.f, 1.9f, 0.f});
    EXPECT_NEAR(a.hitDistance, 1.9f, 1e-3f);

    Tap({});
    EXPECT_FALSE(a.isReleased);
    EXPECT_EQ(Played(PinStickHandler::OpenSound), 0u);
    // The collision sound, vibration and effect wait for the moment the model reaches the other
    // pin: not yet at 0.21 s scaled, but done by 0.24 s.
    world.Advance(0.42);  // 0.21 s scaled
    EXPECT_EQ(Played(PinStickHandler::CollisionSound), 0u);
    world.Advance(0.06);
    EXPECT_EQ(Played(PinStickHandler::CollisionSound), 1u);
    EXPECT_EQ(vibration->played, std::vector<HapticType>{HapticType::MediumImpact});
    ASSERT_NE(a.stuckVfx.Get(), nullptr);
    ExpectNear(a.stuckVfx->GetTransform().Position(), {0.f, 1.9f, 0.f});
    EXPECT_TRUE(a.stuckVfx->IsPlaying());

    // The hop: up by the gap to the other pin plus 0.7 in 0.5 s, back in 0.5 s.
    world.Advance(0.52);  // 0.5 s scaled
    // Half the pin's length is 1, so the gap is 1.9 - 1 = 0.9 and the top of the hop is at 1.6.
    // Only the model moves; the pin and its collider stay where they are.
    EXPECT_NEAR(a.pinStickModel->GetTransform().LocalPosition().y, 0.9f + 0.7f, 0.05f);
    Tap({});
    // This is 0.3 s scaled, longer than a hop needs to reach the other pin, so a second bounce
    // started by the tap would have been heard by now.
    world.Advance(0.6);
    EXPECT_EQ(Played(PinStickHandler::CollisionSound), 1u) << "a tap during the bounce does nothing";
    world.Advance(0.5);
    EXPECT_NEAR(a.pinStickModel->GetTransform().LocalPosition().y, 0.f, 0.02f);
    EXPECT_FALSE(a.isReleased);

    Tap({0.f, 2.f, 0.f});
    EXPECT_TRUE(b.isReleased);
    // No time is given for the other pin to leave. Its release alone frees the way, even while it
    // is still sliding.
    Tap({});
    EXPECT_TRUE(a.isReleased);
    EXPECT_EQ(Played(PinStickHandler::CollisionSound), 1u);
}

TEST_F(PinTest, APinCrossedOnlyByAPinAlreadyOutOrByOtherCollidersIsFree) {
    PinStickHandler& a = AddPin("a", {});
    PinStickHandler& b = AddPin("b", {0.f, 2.f, 0.f}, 90.f);
    SceneObject& wall = Segment().CreateChild("wall");
    wall.SetLayer(LayerManager::PinMovementLayer());
    wall.GetTransform().SetPosition({5.f, 2.f, 0.f});
    wall.AddComponent<engine::physics3d::BoxCollider>().SetSize({1.f, 0.2f, 1.f});
    PinStickHandler& c = AddPin("c", {5.f, 0.f, 0.f});
    Start();
    // Set by hand, so the pin has not moved and its collider still lies across the way. The ray
    // meets it, and the flag alone lets the first pin pass. The wall is on the same layer but
    // carries no pin and is ignored as well.
    b.isReleased = true;
    // Starts at a value other than zero to show that the check resets the point when nothing
    // blocks the pin.
    Vector3 hitPoint{1.f, 1.f, 1.f};
    EXPECT_TRUE(a.CanReleasePin(hitPoint));
    ExpectNear(hitPoint, Vector3::Zero());
    EXPECT_TRUE(c.CanReleasePin(hitPoint));
}

TEST_F(PinTest, ASegmentDestroyedDuringTheSlideOrTheBounceFiresNothing) {
    // The pipe gives the handler a joint to hide. A handler with nothing under it would not open
    // anyway, and the check that no opening fires would prove nothing.
    AddPipe("q", {1.5f, 1.2f, 0.f}, {{-0.9f, 0.f, 0.f}});
    AddHolder("holder", {0.f, 1.2f, 0.f}, {1.f, 1.f, 1.f});
    PinStickHandler& free = AddPin("free", {});
    PinStickHandler& blocked = AddPin("blocked", {6.f, 0.f, 0.f});
    AddPin("across", {6.f, 2.f, 0.f}, 90.f);
    AddEffect(PinStickHandler::StuckEffect);
    Start();
    free.OnFingerTouch();
    blocked.OnFingerTouch();
    ASSERT_TRUE(free.isReleased);
    ASSERT_FALSE(blocked.isReleased);
    // Both pins are under way at this point: the slide needs 0.35 s and the collision comes after
    // 0.2 s. The 1.5 s after the destruction outlast both, so any callback still alive would show
    // up.
    world.Advance(0.1);
    engine::scene::Destroy(&Segment());
    world.Advance(1.5);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Played(PinStickHandler::CollisionSound), 0u);
    // The release burst of the touch has removed itself by now; a stuck effect would stay.
    EXPECT_EQ(host->levelObject->ChildCount(), 0u);
}

TEST_F(PinTest, TheTutorialHandAndCaptionShowUntilTheFirstPull) {
    PinStickHandler& pin = AddPin("pin", {});
    const std::shared_ptr<CaptionLog> caption = AddCaption();
    Start();
    pin.TryShowTutorial();
    EXPECT_TRUE(pin.tapHand->ActiveSelf());
    EXPECT_EQ(caption->text, PinStickHandler::TutorialTextKey);
    EXPECT_EQ(caption->maxTextSize, 65.f);
    world.Advance(0.5);
    ExpectNear(pin.tapHand->GetTransform().LocalScale(), Vector3::One() * 1.2f);
    // The first pull ends the tutorial: the caption is stopped once, the hand fades to alpha 0
    // within 0.25 s and nothing is left under the screen parent. It also marks the tutorial as
    // completed in the player data.
    Tap({});
    EXPECT_EQ(caption->stops, 1);
    world.Advance(0.25);
    EXPECT_EQ(pin.tapHand->GetComponent<engine::render::SpriteRenderer>()->GetColor().a, 0.f);
    EXPECT_EQ(host->activeScreenParent->ChildCount(), 0u);

    PinStickHandler& later = AddPin("later", {4.f, 0.f, 0.f});
    // Added after the start, so its hand is switched off by hand to give a known state. The call
    // must then leave it off, because the completed mark applies to all pins and not just to the
    // one pulled.
    later.tapHand->SetActive(false);
    later.TryShowTutorial();
    EXPECT_FALSE(later.tapHand->ActiveSelf()) << "the pin tutorial was done";
}

}  // namespace
}  // namespace PuzzleTest

namespace PuzzleTest {
namespace {

class InputManagersTest : public TouchWorld {};

TEST_F(InputManagersTest, TheControllersInputManagersListenUntilItIsDestroyed) {
    AddPipe("a", {}, {});
    Activate();
    AddController().Initialize();
    // The counts are of subscriptions on the shared input: all three managers listen for a press,
    // two for a drag and one for a release.
    EXPECT_EQ(input->down.Count(), 3u) << "valves, pins and hoses";
    EXPECT_EQ(input->drag.Count(), 2u) << "valve swipes and hose drags";
    EXPECT_EQ(input->up.Count(), 1u) << "hose releases";
    engine::scene::Destroy(&Segment());
    // The destruction gets one frame to take effect before the counts are read. A listener left
    // behind would be called for a controller that no longer exists.
    Step();
    EXPECT_EQ(input->down.Count(), 0u);
    EXPECT_EQ(input->drag.Count(), 0u);
    EXPECT_EQ(input->up.Count(), 0u);
}

}  // namespace
}  // namespace PuzzleTest
