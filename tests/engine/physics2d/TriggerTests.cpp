/*
 * Checks when trigger contacts begin and end, and which object hears of them. The fixture starts
 * with two boxes apart; a test moves, disables, ignores or destroys something, steps the world and
 * compares the recorded lines. Begins come from a step, which compares the overlaps it finds with
 * those known before, while disabling or destroying a collider ends its contacts at once.
 */
#include <gtest/gtest.h>

#include "Physics2DTestSupport.h"

using namespace physics2dtest;
using Strings = std::vector<std::string>;

namespace {

// Two trigger boxes without bodies, one of them carrying a recorder.
struct TriggerPair : ::testing::Test {
    // Members are built in the order they are declared, so the world has to come before the boxes
    // created in it.
    PhysicsWorld world;
    BoxCollider2D& socket = Box("socket", {0.f, 0.f}, {1.f, 1.f}, true);
    BoxCollider2D& end = Box("end", {5.f, 0.f}, {1.f, 1.f}, true);
    Recorder& socketLog = socket.GetSceneObject().AddComponent<Recorder>();
    Recorder& endLog = end.GetSceneObject().AddComponent<Recorder>();
    void MoveEnd(Vector2 to) { end.GetTransform().SetPosition(Vector3(to, 0.f)); }
};

TEST_F(TriggerPair, TeleportInAndOutGivesExactlyOneBeginAndOneEnd) {
    world.Steps(2);
    EXPECT_TRUE(socketLog.log.empty());
    // Half a unit apart, the unit boxes overlap. Three steps in contact must still give a single
    // begin.
    MoveEnd({0.5f, 0.f});
    world.Steps(3);
    MoveEnd({-0.5f, 0.2f});  // still overlapping: nothing new
    world.Steps(2);
    MoveEnd({5.f, 0.f});
    world.Steps(3);
    EXPECT_EQ(socketLog.log, (Strings{"begin end", "end end"}));
    EXPECT_EQ(endLog.log, (Strings{"begin socket", "end socket"}));
}

TEST_F(TriggerPair, InAndOutWithinOneStepIsNeverSeen) {
    // Both moves happen between steps, so the step finds the box back where it was.
    MoveEnd({0.f, 0.f});
    MoveEnd({5.f, 0.f});
    world.Steps(2);
    EXPECT_TRUE(socketLog.log.empty());
}

TEST_F(TriggerPair, TurningAParentCarriesChildTriggersIntoContact) {
    SceneObject& pivot = Place("pivot", {0.f, 0.f});
    SceneObject& joint = pivot.CreateChild("joint");
    joint.GetTransform().SetLocalPosition({0.f, 3.f, 0.f});
    joint.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    MoveEnd({3.f, 0.f});
    world.Steps(1);
    EXPECT_TRUE(endLog.log.empty());
    pivot.GetTransform().SetEulerAngles({0.f, 0.f, -90.f});  // (0, 3) turns to (3, 0)
    world.Steps(1);
    EXPECT_EQ(endLog.log, (Strings{"begin joint"}));
}

TEST_F(TriggerPair, DisablingOrDestroyingEndsContactsForThePartnerAtOnce) {
    MoveEnd({0.f, 0.f});
    world.Steps(1);
    socketLog.log.clear();
    endLog.log.clear();
    end.SetEnabled(false);
    EXPECT_EQ(socketLog.log, (Strings{"end end"}));
    EXPECT_TRUE(endLog.log.empty());  // the leaving side hears nothing
    // Enabling brings no callback by itself: the begin waits for the next step, unlike the end
    // above.
    end.SetEnabled(true);
    world.Steps(1);
    EXPECT_EQ(socketLog.log, (Strings{"end end", "begin end"}));
    // From here on end and endLog refer to a destroyed object, so only the socket's log may be
    // read.
    world.Runtime().DestroyImmediate(&end.GetSceneObject());
    EXPECT_EQ(socketLog.log.back(), "end end");
    world.Steps(1);
    EXPECT_EQ(socketLog.log.size(), 3u);
}

TEST_F(TriggerPair, IgnoredPairsAndTheLayerMatrixSilenceTriggers) {
    // The pair has no order: it is set as (socket, end) and read back as (end, socket).
    Physics2D::IgnoreCollision(socket, end);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(end, socket));
    MoveEnd({0.f, 0.f});
    world.Steps(1);
    EXPECT_TRUE(socketLog.log.empty());
    Physics2D::IgnoreCollision(socket, end, false);
    world.Steps(1);
    EXPECT_EQ(socketLog.log, (Strings{"begin end"}));
    end.GetSceneObject().SetLayer(9);
    // The boxes already touch, so barring their layers has to end a running contact at the next
    // step. The socket is still on layer 0.
    Physics2D::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 0));
    world.Steps(1);
    EXPECT_EQ(socketLog.log, (Strings{"begin end", "end end"}));
}

TEST_F(TriggerPair, KinematicBodiesAndChildCollidersReportToTheBodyToo) {
    auto& hose = Place("hose", {5.f, 5.f});
    hose.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& hoseLog = hose.AddComponent<Recorder>();
    SceneObject& tip = hose.CreateChild("tip");
    tip.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    socket.GetSceneObject().AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    world.Steps(1);
    hose.GetTransform().SetPosition({0.f, 0.f, 0.f});
    world.Steps(1);
    // The collider sits on the child, but the body's object hears the callback. The socket in turn
    // is told the collider's name, tip, and not hose.
    EXPECT_EQ(hoseLog.log, (Strings{"begin socket"}));
    EXPECT_EQ(socketLog.log, (Strings{"begin tip"}));
}

// A callback that destroys its partner leaves no callback on a freed collider behind.
TEST_F(TriggerPair, DestroyingThePartnerInsideBeginIsSafe) {
    struct Breaker : scene::Component {
        void OnTriggerBegin2D(Collider2D& other) override {
            scene::Runtime::Current().DestroyImmediate(&other.GetSceneObject());
        }
    };
    socket.GetSceneObject().AddComponent<Breaker>();
    MoveEnd({0.f, 0.f});
    // The first step runs the callback that destroys the partner; the second shows that no further
    // event follows. The socket still gets its matching end.
    world.Steps(2);
    EXPECT_EQ(socketLog.log, (Strings{"begin end", "end end"}));
}

}  // namespace
