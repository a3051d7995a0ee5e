#include <gtest/gtest.h>

#include <cmath>

#include "Physics2DTestSupport.h"

using namespace physics2dtest;
using Strings = std::vector<std::string>;

namespace {

Rigidbody2D& Droplet(Vector2 at, float radius = 0.1f) {
    auto& o = Place("droplet", at);
    o.SetLayer(scene::Layers::NameToLayer("Water"));
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetLinearDrag(0.2f);
    return rb;
}

PolygonCollider2D& Wall(const std::string& name, std::vector<Vector2> points) {
    auto& p = Place(name, {0.f, 0.f}).AddComponent<PolygonCollider2D>();
    p.SetPoints(std::move(points));
    return p;
}

TEST(Dynamics2D, DropletFallsThroughAFunnelOfStaticPolygonsIntoATrigger) {
    PhysicsWorld world;
    // Two slanted walls leave a gap between x -0.3 and 0.3 at y 0.
    Wall("left", {{-3.f, 2.f}, {-0.3f, 0.f}, {-0.3f, -0.3f}, {-3.f, 1.7f}});
    Wall("right", {{0.3f, 0.f}, {3.f, 2.f}, {3.f, 1.7f}, {0.3f, -0.3f}});
    // A cup below the gap: one concave path, so bodies meet its outline.
    Wall("cup", {{-1.f, -1.5f},
                 {-1.f, -2.5f},
                 {1.f, -2.5f},
                 {1.f, -1.5f},
                 {0.9f, -1.5f},
                 {0.9f, -2.4f},
                 {-0.9f, -2.4f},
                 {-0.9f, -1.5f}});
    auto& funnel = Box("funnel", {0.f, -2.f}, {1.6f, 0.6f}, true);
    auto& funnelLog = funnel.GetSceneObject().AddComponent<Recorder>();
    Rigidbody2D& drop = Droplet({-2.f, 4.f});
    world.Advance(3.0, Time::FixedDeltaTime());
    EXPECT_EQ(funnelLog.log, (Strings{"begin droplet"}));
    EXPECT_NEAR(drop.Position().y, -2.3f, 0.02f);  // resting on the cup's floor
    EXPECT_NEAR(drop.Position().x, 0.f, 0.8f);
    EXPECT_EQ(drop.GetTransform().Position().y, drop.Position().y);  // written back
}

TEST(Dynamics2D, CollisionBeginCarriesRelativeVelocityAndTheFirstContactPoint) {
    PhysicsWorld world;
    auto& floor = Box("floor", {0.f, 0.f}, {10.f, 1.f});  // top at y 0.5
    auto& floorLog = floor.GetSceneObject().AddComponent<Recorder>();
    Rigidbody2D& ball = Droplet({0.f, 3.f}, 0.25f);
    auto& ballLog = ball.GetSceneObject().AddComponent<Recorder>();
    ball.SetLinearDrag(0.f);
    world.Advance(2.0, Time::FixedDeltaTime());
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const scene::Collision2D& hit = floorLog.collisions[0];
    EXPECT_EQ(hit.otherCollider, ball.GetComponent<CircleCollider2D>());
    EXPECT_EQ(hit.otherRigidbody, &ball);
    // Fallen about 2.25: the speed is near sqrt(2 g h), pointing down into the floor.
    EXPECT_NEAR(hit.relativeVelocityY, -std::sqrt(2.f * 9.81f * 2.25f), 0.6f);
    EXPECT_NEAR(ballLog.collisions[0].relativeVelocityY, -hit.relativeVelocityY, 1e-4f);
    ASSERT_EQ(hit.contacts.size(), 1u);
    EXPECT_NEAR(hit.contacts[0].pointY, 0.5f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].pointX, 0.f, 0.01f);
    EXPECT_NEAR(ball.Position().y, 0.75f, 0.05f);  // resting on the floor
}

TEST(Dynamics2D, ForcesImpulsesGravityScaleAndDrag) {
    PhysicsWorld world;
    const float dt = Time::FixedDeltaTime();
    Rigidbody2D& a = Droplet({0.f, 0.f});
    a.SetGravityScale(0.f);
    a.SetLinearDrag(0.f);
    a.SetMass(2.f);
    a.AddForce({4.f, 0.f}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(a.Velocity().x, 2.f);
    a.AddForce({100.f, 0.f});
    world.Steps(1);
    EXPECT_NEAR(a.Velocity().x, 2.f + 50.f * dt, 1e-4f);
    world.Steps(1);
    EXPECT_NEAR(a.Velocity().x, 2.f + 50.f * dt, 1e-4f);  // a force lasts one step

    Rigidbody2D& dragged = Droplet({10.f, 0.f});
    dragged.SetGravityScale(0.f);
    dragged.SetLinearDrag(1.3f);
    dragged.SetVelocity({1.f, 0.f});
    world.Steps(10);
    EXPECT_NEAR(dragged.Velocity().x, std::pow(1.f / (1.f + dt * 1.3f), 10.f), 1e-3f);

    Rigidbody2D& pushed = Droplet({20.f, 0.f});
    pushed.SetGravityScale(0.f);
    pushed.AddForceAtPosition({0.f, 1.f}, {20.1f, 0.f}, ForceMode2D::Impulse);
    EXPECT_GT(pushed.AngularVelocity(), 0.f);  // pushed up right of the centre: turns anticlockwise
}

TEST(Dynamics2D, SleepTeleportAndKinematicBodies) {
    PhysicsWorld world;
    Rigidbody2D& sleeper = Droplet({0.f, 0.f});
    sleeper.Sleep();
    world.Steps(5);
    EXPECT_TRUE(sleeper.IsSleeping());
    EXPECT_EQ(sleeper.Position(), Vector2(0.f, 0.f));

    Rigidbody2D& moved = Droplet({5.f, 0.f});
    moved.SetGravityScale(0.f);
    moved.GetTransform().SetPosition({7.f, 1.f, 3.f});
    world.Steps(1);
    EXPECT_EQ(moved.Position(), Vector2(7.f, 1.f));
    EXPECT_EQ(moved.GetTransform().Position().z, 3.f);

    Rigidbody2D& kinematic = Droplet({10.f, 0.f});
    kinematic.SetBodyType(RigidbodyType2D::Kinematic);
    kinematic.SetVelocity({0.f, 1.f});
    world.Steps(50);
    EXPECT_NEAR(kinematic.GetTransform().Position().y, 50.f * Time::FixedDeltaTime(), 1e-3f);
}

TEST(Dynamics2D, IgnoredPairsPassThroughEachOther) {
    PhysicsWorld world;
    auto& floor = Box("floor", {0.f, 0.f}, {10.f, 1.f});
    Rigidbody2D& drop = Droplet({0.f, 2.f});
    Physics2D::IgnoreCollision(floor, *drop.GetComponent<CircleCollider2D>());
    world.Advance(1.0, Time::FixedDeltaTime());
    EXPECT_LT(drop.Position().y, -0.5f);
}

}  // namespace

namespace {

// Droplets hurled at walls faster than any level throws liquid (its sources and falls stay under
// 30 m/s), and at the simulation's own per-step cap, stay on the near side: a zero-thickness edge, a
// thin polygon and a concave outline.
TEST(Dynamics2D, FastDropletsNeverPassThroughWalls) {
    for (const float speed : {30.f, 60.f, 99.f}) {
        PhysicsWorld world;
        Place("edge", {0.f, 0.f}).AddComponent<EdgeCollider2D>().SetPoints({{2.f, -3.f}, {2.f, 3.f}});
        Wall("thin", {{-2.05f, -3.f}, {-2.f, -3.f}, {-2.f, 3.f}, {-2.05f, 3.f}});
        Wall("floor", {{-3.f, -3.f}, {3.f, -3.f}, {3.f, -3.02f}, {-3.f, -3.02f}});
        Rigidbody2D& right = Droplet({0.5f, 0.f}, 0.05f);
        Rigidbody2D& left = Droplet({-0.5f, 0.5f}, 0.05f);
        Rigidbody2D& down = Droplet({0.f, 1.f}, 0.05f);
        right.SetGravityScale(0.f);
        left.SetGravityScale(0.f);
        right.SetVelocity({speed, 0.f});
        left.SetVelocity({-speed, 0.f});
        down.SetVelocity({0.f, -speed});
        for (int i = 0; i < 100; ++i) {
            world.Step(1, Time::FixedDeltaTime());
            ASSERT_LT(right.Position().x, 2.f) << "through the edge at " << speed << " m/s, step " << i;
            ASSERT_GT(left.Position().x, -2.f) << "through the thin wall at " << speed << " m/s, step " << i;
            ASSERT_GT(down.Position().y, -3.f) << "through the floor at " << speed << " m/s, step " << i;
        }
    }
}

// A hose's sides are static edges reshaped every step: a ball resting on one stays on it with one begin
// event, and one dropped after the edge moved far lands where the edge is now.
TEST(Dynamics2D, ReshapedStaticEdgesKeepTheirContactsAndFollowTheirPoints) {
    PhysicsWorld world;
    auto& side = Place("side", {0.f, 0.f}).AddComponent<EdgeCollider2D>();
    auto& sideLog = side.GetSceneObject().AddComponent<Recorder>();
    auto shaped = [](float y, float wobble) {
        std::vector<Vector2> points;
        for (int i = 0; i <= 8; ++i) points.emplace_back(-4.f + static_cast<float>(i), y + (i % 2 ? wobble : 0.f));
        return points;
    };
    side.SetPoints(shaped(0.f, 0.f));
    Rigidbody2D& resting = Droplet({0.5f, 0.5f}, 0.25f);
    for (int i = 0; i < 60; ++i) {
        side.SetPoints(shaped(0.f, 0.002f * static_cast<float>(i % 3)));
        world.Steps(1);
    }
    EXPECT_EQ(sideLog.collisions.size(), 1u);
    EXPECT_NEAR(resting.Position().y, 0.25f, 0.05f);

    resting.GetSceneObject().SetActive(false);
    side.SetPoints(shaped(-3.f, 0.f));  // same segment count, far from its first place
    world.Steps(1);
    Rigidbody2D& dropped = Droplet({1.5f, -2.f}, 0.25f);
    world.Steps(60);
    EXPECT_NEAR(dropped.Position().y, -2.75f, 0.05f);

    side.SetPoints({{-4.f, -4.f}, {4.f, -4.f}});  // another segment count: built anew
    dropped.WakeUp();
    world.Steps(60);
    EXPECT_NEAR(dropped.Position().y, -3.75f, 0.05f);
}

}  // namespace
