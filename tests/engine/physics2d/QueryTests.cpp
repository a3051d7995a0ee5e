/*
 * Checks ray casts, circle casts and overlap queries against small scenes whose answers can be
 * worked out by hand. The tests place colliders and query them straight away without stepping the
 * world, so results have to follow from the current transforms and settings alone. Hits are mostly
 * reduced to names, which puts their order under test too: nearest first for casts, creation order
 * for ties and overlaps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Physics2DTestSupport.h"

using namespace physics2dtest;
using Strings = std::vector<std::string>;

namespace {

TEST(Raycast2D, NearestFirstAndEqualDistancesKeepCreationOrder) {
    PhysicsWorld world;
    // Created before the nearer box, so a list left in creation order would fail. The ray starts
    // at x -1 and this box's left face is at 4, hence 5.
    Box("far", {5.f, 0.f}, {2.f, 2.f});   // entered at 5
    Box("near", {2.f, 0.f}, {2.f, 2.f});  // entered at 2
    // Neither distance nor name can explain the expected order of these two: they coincide, and
    // sorting by name would put tieA first.
    Box("tieB", {0.f, 3.f}, {2.f, 2.f});  // a ray up meets both ties at 2
    Box("tieA", {0.f, 3.f}, {2.f, 2.f});
    auto hits = Physics2D::RaycastAll({-1.f, 0.f}, {1.f, 0.f});
    EXPECT_EQ(Names(hits), (Strings{"near", "far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 2.f);
    EXPECT_FLOAT_EQ(hits[1].distance, 5.f);
    EXPECT_EQ(hits[0].point, Vector2(1.f, 0.f));
    EXPECT_EQ(hits[0].normal, Vector2(-1.f, 0.f));
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {0.f, 7.f})), (Strings{"tieB", "tieA"}));
    // The limit of 1.5 ends the ray at x 0.5, short of the near box's face at 1.
    EXPECT_TRUE(Physics2D::RaycastAll({-1.f, 0.f}, {1.f, 0.f}, 1.5f).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({-1.f, -5.f}, {1.f, 0.f}).empty());
}

// A zero direction (the valve's forward axis seen in x-y) is a point query, never a normalised ray.
TEST(Raycast2D, ZeroDirectionIsAPointQueryWithoutNaN) {
    PhysicsWorld world;
    Box("pipe", {0.f, 0.f}, {2.f, 2.f});
    // Spans x -0.1 to 1.1, so the origin lies in both shapes while x -0.9 lies in the pipe alone.
    Circle("ball", {0.5f, 0.f}, 0.6f);
    Box("elsewhere", {10.f, 0.f}, {1.f, 1.f});
    struct Case {
        Vector2 at;
        bool circle;
        Strings expected;
    };
    // In the last case the circle reaches from x 1.5 back to exactly 1, the pipe's right face, so
    // a bare touch counts as a hit.
    const Case cases[] = {
        {{0.f, 0.f}, false, {"pipe", "ball"}}, {{3.f, 3.f}, false, {}},
        {{-0.9f, 0.f}, false, {"pipe"}},       {{3.f, 0.f}, true, {}},
        {{1.5f, 0.f}, true, {"pipe", "ball"}},  // circle of 0.5 reaches the box and the ball
    };
    for (const auto& c : cases) {
        auto hits = c.circle ? Physics2D::CircleCastAll(c.at, 0.5f, Vector2::Zero(), 100.f)
                             : Physics2D::RaycastAll(c.at, Vector2::Zero(), 100.f);
        EXPECT_EQ(Names(hits), c.expected) << c.at.x << "," << c.at.y;
        for (const auto& h : hits) {
            EXPECT_EQ(h.distance, 0.f);
            // Dividing a zero vector by its own length would give NaN, which would show up here.
            EXPECT_FALSE(std::isnan(h.point.x) || std::isnan(h.point.y) || std::isnan(h.normal.x));
        }
    }
}

TEST(Raycast2D, MasksLayersAndInactiveCollidersFilter) {
    PhysicsWorld world;
    auto& mud = Box("mud", {0.f, 0.f}, {1.f, 1.f});
    mud.GetSceneObject().SetLayer(scene::Layers::NameToLayer("Physics_Mud"));
    // Layer 2 is left out of a ray cast's default mask but not out of OverlapPointAll's, so this
    // box appears in the overlap list below and not in the ray's.
    auto& hidden = Box("ignoreRaycast", {0.f, 0.f}, {1.f, 1.f});
    hidden.GetSceneObject().SetLayer(2);
    auto& off = Box("disabled", {0.f, 0.f}, {1.f, 1.f});
    off.SetEnabled(false);
    Box("inactive", {0.f, 0.f}, {1.f, 1.f}).GetSceneObject().SetActive(false);
    auto& trigger = Box("trigger", {0.f, 0.f}, {1.f, 1.f}, true);
    (void)trigger;

    EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {0.f, 0.f})), (Strings{"mud", "trigger"}));
    const int mudMask = scene::Layers::GetMask({"Physics_Mud"});
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0.f, 0.f}, 0.5f, {0.f, 0.f}, 100.f, mudMask)), (Strings{"mud"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 0.f})), (Strings{"mud", "ignoreRaycast", "trigger"}));
    off.SetEnabled(true);
    // The re-enabled box joins the three from before. The fifth stays out because its whole object
    // is inactive.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.f, 0.f}).size(), 4u);
}

TEST(Raycast2D, QueriesSeeTransformsAsTheyAreNowAndChildrenTurnWithTheirParent) {
    PhysicsWorld world;
    SceneObject& pivot = Place("pivot", {0.f, 0.f});
    SceneObject& arm = pivot.CreateChild("arm");
    arm.GetTransform().SetLocalPosition({2.f, 0.f, 0.f});
    arm.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({2.f, 0.f})), (Strings{"arm"}));
    // The quarter turn carries the arm from (2, 0) to (0, 2). No step runs in between, so the
    // query itself has to pick up the parent's change.
    pivot.GetTransform().SetEulerAngles({0.f, 0.f, 90.f});
    EXPECT_TRUE(Physics2D::OverlapPointAll({2.f, 0.f}).empty());
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 2.f})), (Strings{"arm"}));
    pivot.GetTransform().SetLocalScale({2.f, 2.f, 1.f});  // radius 0.5 now, centre at (0, 4)
    // The scaled circle covers y 3.5 to 4.5. With its radius left at 0.25 it would end at 4.25 and
    // miss this point.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 4.4f})), (Strings{"arm"}));
}

TEST(Polygon2D, InnerPathsAreHolesAndPathsCanBeReadBack) {
    PhysicsWorld world;
    auto& sand = Place("sand", {0.f, 0.f}).AddComponent<PolygonCollider2D>();
    // The paths need their slots before SetPath can fill them by index. Path 0 is the outer
    // square, 8 wide, and path 1 the 2 wide hole in its middle.
    sand.SetPathCount(2);
    sand.SetPath(0, {{-4.f, -4.f}, {4.f, -4.f}, {4.f, 4.f}, {-4.f, 4.f}});
    sand.SetPath(1, {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}});
    EXPECT_EQ(sand.PathCount(), 2u);
    EXPECT_EQ(sand.GetPath(1).size(), 4u);
    EXPECT_EQ(sand.TotalPointCount(), 8u);
    EXPECT_THROW(sand.GetPath(2), ArgumentOutOfRangeException);
    EXPECT_TRUE(sand.OverlapPoint({3.f, 0.f}));
    EXPECT_FALSE(sand.OverlapPoint({0.f, 0.f}));  // in the tunnel
    EXPECT_FALSE(sand.OverlapPoint({5.f, 0.f}));
    // A ray from inside the tunnel meets the tunnel wall, not the origin.
    auto hits = Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f});
    // The ray crosses the outline at x 1 and again at x 4, yet the collider is reported once, at
    // the nearer crossing.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 1.f);
    // A small circle in the tunnel touches nothing; one reaching the wall does.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.f, 0.f}, 0.5f).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.f, 0.f}, 1.2f).size(), 1u);
}

TEST(Edge2D, RaysMeetTheSegmentsButPointsNeverLieInside) {
    PhysicsWorld world;
    auto& side = Place("side", {0.f, 0.f}).AddComponent<EdgeCollider2D>();
    side.SetPoints({{0.f, 0.f}, {2.f, 0.f}, {2.f, 2.f}});
    // The point lies between the two segments, where a closed shape would contain it. An edge
    // collider has no inside.
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.f, 0.5f}).empty());
    auto hits = Physics2D::RaycastAll({1.f, 1.f}, {0.f, -1.f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 1.f);
    // The upright segment at x 2 is 0.1 from the centre, within the radius of 0.2.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.9f, 1.f}, 0.2f).size(), 1u);
    // A single point makes no segment, so the collider stays in the scene with nothing to hit.
    side.SetPoints({{0.f, 0.f}});  // nothing left to hit
    EXPECT_TRUE(Physics2D::RaycastAll({1.f, 1.f}, {0.f, -1.f}).empty());
}

TEST(CircleCast2D, SweptCircleStopsAtTheFirstTouch) {
    PhysicsWorld world;
    Box("wall", {5.f, 0.f}, {2.f, 2.f});  // face at x 4
    Circle("ball", {0.f, 5.f}, 1.f);      // the sweep misses it
    auto hits = Physics2D::CircleCastAll({0.f, 0.f}, 0.5f, {1.f, 0.f}, 100.f);
    ASSERT_EQ(Names(hits), (Strings{"wall"}));
    // Distance is how far the centre travels: the face at 4 less the radius 0.5. The hit point
    // lies on the wall itself.
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 4.f, 1e-4f);
    // After 3 units the front of the circle is at x 3.5, still half a unit short of the wall.
    EXPECT_TRUE(Physics2D::CircleCastAll({0.f, 0.f}, 0.5f, {1.f, 0.f}, 3.f).empty());
}

TEST(OverlapCollider2D, FiltersByLayerAndTriggersAndSkipsItself) {
    PhysicsWorld world;
    auto& clod = Box("clod", {0.f, 0.f}, {2.f, 2.f});
    const int mud = scene::Layers::NameToLayer("Physics_Mud");
    clod.GetSceneObject().SetLayer(mud);
    Box("neighbour", {1.5f, 0.f}, {2.f, 2.f}).GetSceneObject().SetLayer(mud);
    Box("border", {-1.5f, 0.f}, {2.f, 2.f}, true).GetSceneObject().SetLayer(scene::Layers::NameToLayer("MudBorder"));
    Box("apart", {9.f, 0.f}, {2.f, 2.f}).GetSceneObject().SetLayer(mud);
    Box("inside", {0.f, 0.f}, {0.5f, 0.5f});  // wholly inside, no outline crossing

    // The clod is not in its own result. The box inside it counts although no outlines cross, so
    // containment has to be tested as well as edges.
    EXPECT_EQ(Names(clod.Overlap()), (Strings{"neighbour", "border", "inside"}));
    // The filter holds a layer mask, then whether triggers count. Here the mask drops border and
    // inside; in the next line the flag alone drops border.
    EXPECT_EQ(Names(Physics2D::OverlapCollider(clod, {scene::Layers::MaskOf(mud), true})), (Strings{"neighbour"}));
    EXPECT_EQ(Names(clod.Overlap({scene::Layers::Everything, false})), (Strings{"neighbour", "inside"}));
}

TEST(Raycast2D, BadInputGivesAnEmptyListAndALoggedError) {
    PhysicsWorld world;
    Box("box", {0.f, 0.f}, {1.f, 1.f});
    CaptureLog log;
    EXPECT_TRUE(Physics2D::RaycastAll({NAN, 0.f}, {1.f, 0.f}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f}, NAN).empty());
    // One error for each bad call: a NaN in the origin and a NaN as the distance.
    EXPECT_EQ(log->Count(LogLevel::Error), 2u);
}

}  // namespace

namespace {

// Queries answer from cached world bounds that are brought up to date only when something changed:
// every kind of change must still be seen by the next query, with no frame in between.
TEST(Overlap2D, QueriesSeeEveryChangeAtOnceAmongManyColliders) {
    PhysicsWorld world;
    // The fillers start at x 100 and y 50, away from every point asked about below, so they add
    // bulk without changing an answer.
    for (int i = 0; i < 300; ++i) Box("filler", {100.f + 2.f * static_cast<float>(i), 50.f}, {1.f, 1.f});
    auto& box = Box("box", {0.f, 0.f}, {1.f, 1.f});
    SceneObject& parent = Place("parent", {0.f, 0.f});
    auto& child = Box("child", {20.f, 0.f}, {1.f, 1.f});
    // The parent is still at the origin, so the child stays at (20, 0). Moving the parent by (-20,
    // 3) later brings it to (0, 3).
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), &box);
    box.GetTransform().SetPosition({5.f, 0.f, 0.f});  // moved
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.f, 0.f}), &box);
    // Centred on x 5 and 12 wide, the box now spans -1 to 11 and covers the origin again without
    // having moved.
    box.SetSize({12.f, 1.f});  // reshaped
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), &box);
    parent.GetTransform().SetPosition({-20.f, 3.f, 0.f});  // moved through its parent
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 3.f}), &child);
    const int mud = scene::Layers::NameToLayer("Physics_Mud");
    child.GetSceneObject().SetLayer(mud);  // re-layered
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 3.f}, ~scene::Layers::MaskOf(mud)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 3.f}, scene::Layers::MaskOf(mud)), &child);
    auto& late = Box("late", {0.f, 3.f}, {1.f, 1.f});  // added
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 3.f})), (Strings{"child", "late"}));
    late.SetEnabled(false);  // gone
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 3.f})), (Strings{"child"}));
    auto& body = child.GetSceneObject().AddComponent<Rigidbody2D>();  // attached
    EXPECT_EQ(Physics2D::RaycastAll({0.f, 3.f}, Vector2::Zero()).front().rigidbody, &body);
}

}  // namespace
