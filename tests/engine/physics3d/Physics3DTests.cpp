/*
 * Checks the 3D side of the engine: trigger contacts between colliders without bodies, ray, sphere
 * and overlap queries, and the motion of rigid bodies. The Joints tests move or change one of two
 * trigger boxes, step the world and compare the recorded begins and ends. The query tests ask
 * without stepping and compare names, so order and truncation count as much as membership. The
 * body tests step or advance the world and compare positions and velocities with values worked out
 * from gravity and the forces applied.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

using namespace engine;
using namespace engine::physics3d;
using engine::scene::SceneObject;
using Strings = std::vector<std::string>;

namespace {

struct Recorder : scene::Component {
    // Begins and ends share one list, so a test can check their order as well as their number.
    std::vector<std::string> log;
    void OnTriggerBegin(Collider& other) override { log.push_back("begin " + other.Name()); }
    void OnTriggerEnd(Collider& other) override { log.push_back("end " + other.Name()); }
};

struct PhysicsWorld : engine::testing::World {
    // Each frame is as long as one fixed step, so n frames run n physics steps.
    void Steps(int n) { Step(n, Time::FixedDeltaTime()); }
};

// Boxes are triggers unless told otherwise, so tests about solid bodies have to pass false. The
// parent is attached before the position is set.
BoxCollider& Box(const std::string& name, Vector3 at, Vector3 size = Vector3::One(), bool trigger = true,
                 SceneObject* parent = nullptr) {
    SceneObject& o = parent ? parent->CreateChild(name) : SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

// "b" + std::to_string(i) draws GCC 12's false -Wrestrict (bug 105651) in release builds.
std::string Numbered(const char* prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
}

// Takes lists of collider pointers as well as lists of hits. The branch is chosen at compile time
// because h->Name() would not compile for a hit. Since h is a reference, and a reference is not a
// pointer type, decay has to strip it before the check.
template <class Hits>
Strings Names(const Hits& hits) {
    Strings out;
    for (const auto& h : hits) {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(h)>>)
            out.push_back(h->Name());
        else
            out.push_back(h.collider->Name());
    }
    return out;
}

// Joints as trigger boxes without bodies: a pipe end and a neighbour.
struct Joints : ::testing::Test {
    // Declared first, so that it exists before the boxes below are created in it.
    PhysicsWorld world;
    BoxCollider& joint = Box("joint", {0.f, 0.f, 0.f});
    BoxCollider& other = Box("other", {5.f, 0.f, 0.f});
    Recorder& jointLog = joint.GetSceneObject().AddComponent<Recorder>();
    Recorder& otherLog = other.GetSceneObject().AddComponent<Recorder>();
    void MoveOther(Vector3 to) { other.GetTransform().SetPosition(to); }
};

TEST_F(Joints, TeleportInAndOutGivesExactlyOneBeginAndOneEnd) {
    world.Steps(1);
    MoveOther({0.9f, 0.f, 0.f});
    world.Steps(3);
    // From (0.9, 0) to (0, 0.5) the unit boxes overlap at both places, so this jump adds no event.
    MoveOther({0.f, 0.5f, 0.f});
    world.Steps(1);
    MoveOther({100.f, 100.f, 100.f});  // a pin hides the joint far away
    world.Steps(2);
    EXPECT_EQ(jointLog.log, (Strings{"begin other", "end other"}));
    EXPECT_EQ(otherLog.log, (Strings{"begin joint", "end joint"}));
}

TEST_F(Joints, TurningTheValveParentAndReparentingMoveChildColliders) {
    SceneObject& valve = SceneObject::Create("valve");
    Box("arm", {0.f, 3.f, 0.f}, Vector3::One(), true, &valve);
    world.Steps(1);
    EXPECT_TRUE(jointLog.log.empty());
    valve.GetTransform().SetEulerAngles({0.f, 0.f, 90.f});  // (0, 3) turns to (-3, 0)
    // The turn puts the arm at x -3 and this move brings it back to 0, onto the joint. Both
    // changes reach the same step.
    valve.GetTransform().SetPosition({3.f, 0.f, 0.f});
    world.Steps(1);
    EXPECT_EQ(jointLog.log, (Strings{"begin arm"}));

    SceneObject& holder = SceneObject::Create("holder");
    holder.GetTransform().SetPosition({0.f, 0.f, 4.f});
    // Passing false keeps the local position, so (0, 0, 0) now means the holder's z 4. The arm
    // stays at the origin and the contact ends.
    joint.GetTransform().SetParent(&holder.GetTransform(), false);  // the joint jumps to z 4
    world.Steps(1);
    EXPECT_EQ(jointLog.log, (Strings{"begin arm", "end arm"}));
}

TEST_F(Joints, DisablingEndsThePartnersContactAtOnceAndIgnoredPairsStaySilent) {
    MoveOther({0.5f, 0.f, 0.f});
    world.Steps(1);
    other.GetSceneObject().SetActive(false);
    EXPECT_EQ(jointLog.log, (Strings{"begin other", "end other"}));
    // The side that was switched off gets no end event of its own.
    EXPECT_EQ(otherLog.log, (Strings{"begin joint"}));
    Physics::IgnoreCollision(joint, other);
    // The boxes overlap again as soon as this one is active, so it is the ignored pair alone that
    // keeps the next step silent.
    other.GetSceneObject().SetActive(true);
    world.Steps(1);
    EXPECT_EQ(jointLog.log.size(), 2u);
    Physics::IgnoreCollision(joint, other, false);
    // Nothing has moved: lifting the ignore is enough for the next step to report the overlap.
    world.Steps(1);
    EXPECT_EQ(jointLog.log.back(), "begin other");
}

// What the broad phase holds follows every change a collider can go through, between steps too.
TEST_F(Joints, TriggerFlagSizeAndTeleportsReachTheBroadPhase) {
    joint.SetIsTrigger(false);
    other.SetIsTrigger(false);
    MoveOther({0.5f, 0.f, 0.f});
    world.Steps(1);
    EXPECT_TRUE(jointLog.log.empty());  // two solids make no trigger pair
    // One trigger of the two is enough to make a pair. Turning the flag off again ends the
    // contact, though the boxes still overlap.
    other.SetIsTrigger(true);
    world.Steps(1);
    EXPECT_EQ(jointLog.log, (Strings{"begin other"}));
    other.SetIsTrigger(false);
    world.Steps(1);
    EXPECT_EQ(jointLog.log, (Strings{"begin other", "end other"}));

    other.SetIsTrigger(true);
    MoveOther({3.f, 0.f, 0.f});
    world.Steps(1);
    // Centred on x 3 and 5 wide, the box now begins at 0.5, exactly the joint's right face, so
    // touching faces count as contact.
    other.SetSize({5.f, 1.f, 1.f});  // grows back over the joint without moving
    world.Steps(1);
    EXPECT_EQ(jointLog.log.back(), "begin other");

    // Queries between steps see a teleport at once, however far.
    MoveOther({0.f, 0.f, 1.0e5f});
    // Starting at z 10 leaves the joint behind the ray, and the default length has to reach the
    // box at 100000.
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 10.f}, {0.f, 0.f, 1.f})), (Strings{"other"}));
    // This ray crosses the place the box has just left. Bounds kept from before the teleport would
    // still report it there.
    EXPECT_TRUE(Physics::RaycastAll({3.f, 0.f, -10.f}, {0.f, 0.f, 1.f}).empty());
    EXPECT_EQ(Names(Physics::OverlapSphere({0.f, 0.f, 1.0e5f}, 0.1f)), (Strings{"other"}));
    MoveOther({0.f, 0.f, 1000.f});
    EXPECT_EQ(Names(Physics::SphereCastAll({0.f, 0.f, 10.f}, 0.2f, {0.f, 0.f, 1.f})), (Strings{"other"}));
    // An infinite radius takes in both boxes, and the bounds arithmetic has to cope with infinity.
    EXPECT_EQ(Physics::OverlapSphere(Vector3::Zero(), Mathf::Infinity).size(), 2u);
}

TEST(Raycast3D, TriggersIncludedNearestFirstAndAStartInsideIsNoHit) {
    PhysicsWorld world;
    const int pins = scene::Layers::GetMask({"PinMovement"});
    // The rays below start inside this box. It shares the blocker's layer, so with the pins mask
    // it is the start inside, not the mask, that keeps it out.
    auto& self = Box("pin", {0.f, 0.f, 0.f}, {0.2f, 2.f, 0.2f}, false);
    self.GetSceneObject().SetLayer(scene::Layers::NameToLayer("PinMovement"));
    Box("blocker", {0.f, 3.f, 0.f}, {1.f, 1.f, 1.f}, true)
        .GetSceneObject()
        .SetLayer(scene::Layers::NameToLayer("PinMovement"));
    Box("near", {0.f, 1.8f, 0.f}, {1.f, 0.2f, 1.f}, false);
    auto& ball = SceneObject::Create("ball").AddComponent<SphereCollider>();
    ball.GetTransform().SetPosition({0.f, 6.f, 0.f});
    Box("hidden", {0.f, 8.f, 0.f}, Vector3::One(), false).GetSceneObject().SetLayer(2);

    auto hits = Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
    // The blocker was created before near, so the list has to be sorted by distance. The hidden
    // box is on layer 2, which the default mask leaves out.
    EXPECT_EQ(Names(hits), (Strings{"near", "blocker", "ball"}));
    // The blocker is 1 high and centred on y 3, so its underside is at 2.5.
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-5f);
    EXPECT_EQ(hits[1].normal, Vector3(0.f, -1.f, 0.f));
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-5f);
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 3.f, pins)), (Strings{"blocker"}));
    EXPECT_TRUE(
        Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 3.f, pins, QueryTriggerInteraction::Ignore).empty());
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 100.f, Physics::AllLayers)).back(), "hidden");
    // A zero direction finds nothing here, while the 2D ray cast treats it as a point query.
    EXPECT_TRUE(Physics::RaycastAll({0.f, 0.f, 0.f}, Vector3::Zero()).empty());
    EXPECT_TRUE(Physics::RaycastAll({5.f, 0.f, 0.f}, {0.f, 1.f, 0.f}).empty());
}

// The tap ray's fixed buffer: distance first, then the order colliders were created; extras dropped.
TEST(Raycast3D, FixedBufferIsFilledInADefinedOrderAndTruncated) {
    PhysicsWorld world;
    // The integer division i / 2 gives two boxes the same depth: b0 and b1 at z 10, down to b18
    // and b19 at 5.5. Later pairs are nearer to the ray's start, so distance and creation order
    // pull opposite ways.
    for (int i = 0; i < 20; ++i) Box(Numbered("b", i), {0.f, 0.f, 10.f - 0.5f * (i / 2)}, {1.f, 1.f, 0.1f});
    std::array<RaycastHit, 16> buffer;
    const int count = Physics::Raycast(Ray({0.f, 0.f, -10.f}, {0.f, 0.f, 1.f}), buffer);
    // The ray meets 20 boxes, but the return value is the number written to the buffer.
    ASSERT_EQ(count, 16);
    // Pairs share a depth: b18 and b19 are nearest, created b18 first.
    Strings expected;
    // Eight pairs, 9 down to 2, fill the 16 places. The four boxes dropped are the farthest ones,
    // b0 to b3.
    for (int pair = 9; pair >= 2; --pair) {
        expected.push_back(Numbered("b", 2 * pair));
        expected.push_back(Numbered("b", 2 * pair + 1));
    }
    EXPECT_EQ(Names(std::vector<RaycastHit>(buffer.begin(), buffer.end())), expected);
    std::array<RaycastHit, 4> small;
    EXPECT_EQ(Physics::Raycast(Ray({0.f, 0.f, -10.f}, {0.f, 0.f, 1.f}), small), 4);
    // Even a buffer of four starts with the nearest box, so hits are ranked before the extras are
    // dropped and not cut off in the order they are found.
    EXPECT_EQ(small[0].collider->Name(), "b18");
}

TEST(OverlapSphere3D, AllOrIntoABufferOfTenInCreationOrder) {
    PhysicsWorld world;
    for (int i = 0; i < 12; ++i) Box(Numbered("c", i), {0.2f * static_cast<float>(i), 0.f, 0.f});
    Box("far", {20.f, 0.f, 0.f});
    auto& ball = SceneObject::Create("ball").AddComponent<SphereCollider>();
    ball.SetRadius(0.5f);
    ball.GetTransform().SetPosition({0.5f, 1.2f, 0.f});
    // The sphere spans x 0 to 2. The last box, c11, begins at 1.7, so all twelve count, and the
    // ball, about 1.3 from the centre with radii adding up to 1.5, makes thirteen.
    EXPECT_EQ(Physics::OverlapSphere({1.f, 0.f, 0.f}, 1.f).size(), 13u);
    std::array<Collider*, 10> buffer{};
    EXPECT_EQ(Physics::OverlapSphere({1.f, 0.f, 0.f}, 1.f, buffer), 10);
    EXPECT_EQ(buffer[0]->Name(), "c0");
    EXPECT_EQ(buffer[9]->Name(), "c9");
    EXPECT_EQ(Names(Physics::OverlapSphere({20.f, 0.f, 0.f}, 0.1f)), (Strings{"far"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0.5f, 1.5f, 0.f}, 0.1f)), (Strings{"ball"}));
    // The boxes are triggers, the ball is solid.
    EXPECT_EQ(Names(Physics::OverlapSphere({1.f, 0.f, 0.f}, 1.f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (Strings{"ball"}));
}

TEST(SphereCast3D, SweptSphereStopsAtTheFirstTouch) {
    PhysicsWorld world;
    Box("wall", {0.f, 0.f, 5.f}, {4.f, 4.f, 2.f}, false);  // face at z 4
    auto hits = Physics::SphereCastAll({1.5f, 1.5f, 0.f}, 0.5f, {0.f, 0.f, 1.f});
    ASSERT_EQ(hits.size(), 1u);
    // The sphere's centre stops one radius short of the face at z 4.
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 4.f, 1e-3f);
    // At (3, 3) the sphere reaches down to 2.5 on both axes, and the wall ends at 2.
    EXPECT_TRUE(Physics::SphereCastAll({3.f, 3.f, 0.f}, 0.5f, {0.f, 0.f, 1.f}).empty());
}

// The released pin: kinematic until pulled, then gravity, a force up and a torque about z.
TEST(Rigidbody3D, ReleasedPinRisesTurnsAndFalls) {
    PhysicsWorld world;
    auto& pin = Box("pin", {0.f, 0.f, 0.f}, {0.2f, 2.f, 0.2f}, false);
    Rigidbody& rb = pin.GetSceneObject().AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    rb.SetConstraints(FreezeAll);
    world.Steps(5);
    // With the body kinematic, the steps must leave the pin exactly where it was.
    EXPECT_EQ(pin.GetTransform().Position(), Vector3::Zero());
    pin.GetTransform().SetPosition({0.f, 1.f, 0.f});  // a tween moves the kinematic pin
    world.Steps(1);
    // The step has to take over the new position and must not write the body's old one back.
    EXPECT_EQ(pin.GetTransform().Position(), Vector3(0.f, 1.f, 0.f));

    rb.SetIsKinematic(false);
    rb.SetUseGravity(true);
    rb.SetConstraints(None);
    rb.AddForce(Vector3::Up() * 1200.f);
    rb.AddTorque(Vector3::Forward() * 800.f);
    world.Steps(1);
    const float dt = Time::FixedDeltaTime();
    // The force acts for one step on a body of mass 1, with gravity pulling against it in that
    // same step.
    EXPECT_NEAR(rb.Velocity().y, (1200.f - 9.81f) * dt, 0.05f);
    EXPECT_GT(rb.AngularVelocity().z, 0.f);
    EXPECT_GT(pin.GetTransform().Position().y, 1.f);
    // At about 23.8 per second the pin climbs for 23.8 / 9.81, some 2.4 seconds, so six seconds
    // leave time to fall back below its start.
    world.Advance(6.0, dt);  // up at 24 per second, down after about 2.4 s
    EXPECT_LT(pin.GetTransform().Position().y, 0.f);
    EXPECT_NE(pin.GetTransform().EulerAngles().z, 0.f);
}

TEST(Rigidbody3D, BodiesRestOnSolidCollidersUnlessIgnored) {
    PhysicsWorld world;
    auto& floor = Box("floor", {0.f, 0.f, 0.f}, {10.f, 1.f, 10.f}, false);
    auto& ball = SceneObject::Create("ball").AddComponent<SphereCollider>();
    ball.GetTransform().SetPosition({0.f, 2.f, 0.f});
    ball.GetSceneObject().AddComponent<Rigidbody>();
    auto& ghost = SceneObject::Create("ghost").AddComponent<SphereCollider>();
    ghost.GetTransform().SetPosition({3.f, 2.f, 0.f});
    ghost.GetSceneObject().AddComponent<Rigidbody>();
    // The ghost starts above the same floor, which reaches out to x 5, so without this call it
    // would land just as the ball does.
    Physics::IgnoreCollision(floor, ghost);
    world.Advance(2.0, Time::FixedDeltaTime());
    // The floor's top is at 0.5 and the ball's radius is 0.5, so its centre comes to rest at 1.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.f, 0.05f);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.f);
}

}  // namespace
