/*
 * Tests rectangles, boxes, planes and rays, mostly at their edges, where the rules differ. Rect
 * leaves out its maximum edges, while Bounds includes its faces and counts touching boxes as
 * intersecting. The ray tests also fix what is written to the distance on a hit, on a miss and
 * from an inside start. Inputs are chosen so that the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Plane.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"
#include "tests/engine/core/math/MathAssertions.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::ExpectNear;

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
    // Arguments are x, y, width, height: the maximum is (1 + 4, 2 + 2) = (5, 4) and the centre (3,
    // 3).
    const Rect r(1.f, 2.f, 4.f, 2.f);
    EXPECT_EQ(r.Center(), Vector2(3.f, 3.f));
    EXPECT_EQ(r.Min(), Vector2(1.f, 2.f));
    EXPECT_EQ(r.Max(), Vector2(5.f, 4.f));
    struct Row {
        Vector2 point;
        bool inside;
    };
    // Points on x = 5 or y = 4 are outside, so two rectangles side by side never both claim a
    // point on their shared edge.
    const Row rows[] = {
        {{1.f, 2.f}, true}, {{3.f, 3.f}, true}, {{5.f, 3.f}, false}, {{3.f, 4.f}, false}, {{0.99f, 3.f}, false}};
    for (const Row& row : rows) EXPECT_EQ(r.Contains(row.point), row.inside) << row.point;
    // A negative size still spans the same area.
    EXPECT_TRUE(Rect(5.f, 4.f, -4.f, -2.f).Contains({3.f, 3.f}));
    EXPECT_TRUE(r.Overlaps(Rect(4.f, 3.f, 5.f, 5.f)));
    // The two share just the edge x = 5, which is no overlap.
    EXPECT_FALSE(r.Overlaps(Rect(5.f, 2.f, 1.f, 1.f)));
    // x gives (3 - 1) / 4 = 0.5; y gives (10 - 2) / 2 = 4, which is clamped to 1.
    EXPECT_EQ(r.PointToNormalized({3.f, 10.f}), Vector2(0.5f, 1.f));
    EXPECT_EQ(r.ToString(), "(x:1.00, y:2.00, width:4.00, height:2.00)");
}

TEST(Bounds, EncapsulateContainsAndIntersect) {
    // The second argument is the full size, so the extents are half of it.
    Bounds b(Vector3::Zero(), Vector3(2.f, 2.f, 2.f));
    EXPECT_EQ(b.Extents(), Vector3::One());
    b.Encapsulate(Vector3(3.f, 0.f, 0.f));
    EXPECT_EQ(b.Min(), Vector3(-1.f, -1.f, -1.f));
    EXPECT_EQ(b.Max(), Vector3(3.f, 1.f, 1.f));
    // Growing to x = 3 moves the centre as well: the x range -1..3 has its middle at 1.
    EXPECT_EQ(b.center, Vector3(1.f, 0.f, 0.f));
    b.Encapsulate(Bounds(Vector3(0.f, 5.f, 0.f), Vector3::One()));
    // The added box is centred on y = 5 with size 1, so its top is at 5.5.
    EXPECT_EQ(b.Max().y, 5.5f);
    EXPECT_TRUE(b.Contains(Vector3(3.f, 1.f, 1.f)));
    EXPECT_FALSE(b.Contains(Vector3(3.1f, 1.f, 1.f)));
    // This box begins at x = 3, exactly where b ends, and touching is enough. The next one begins
    // at 4 and misses.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4.f, 0.f, 0.f), Vector3(2.f, 2.f, 2.f))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5.f, 0.f, 0.f), Vector3(2.f, 2.f, 2.f))));
    EXPECT_EQ(b.ClosestPoint(Vector3(10.f, 0.f, 0.f)), Vector3(3.f, 0.f, 0.f));

    const Bounds unit(Vector3::Zero(), Vector3(2.f, 2.f, 2.f));
    float distance = -1.f;
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3(0.f, 0.f, -5.f), Vector3::Forward()), distance));
    // From z = -5 to the near face at z = -1 is 4.
    EXPECT_FLOAT_EQ(distance, 4.f);
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3::Zero(), Vector3::Up()), distance));
    // A ray that starts inside the box reports distance 0, not the way out.
    EXPECT_EQ(distance, 0.f);
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(0.f, 0.f, -5.f), Vector3::Back())));
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(0.f, 3.f, -5.f), Vector3::Forward())));
}

TEST(Plane, RaycastHitsInFrontOnly) {
    // The normal is passed with length 3 and has to be normalised; otherwise the distance below
    // would be 9 and not 3.
    const Plane ground(Vector3::Up() * 3.f, Vector3(0.f, 1.f, 0.f));  // y = 1
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5.f, 4.f, 0.f)), 3.f);
    ExpectNear(ground.ClosestPointOnPlane(Vector3(2.f, -3.f, 1.f)), Vector3(2.f, 1.f, 1.f));
    EXPECT_TRUE(ground.GetSide(Vector3(0.f, 2.f, 0.f)));
    EXPECT_FALSE(ground.Flipped().GetSide(Vector3(0.f, 2.f, 0.f)));

    struct Row {
        Ray ray;
        bool hit;
        float enter;
    };
    // In the second row the ray falls 4 units along a 45 degree slope, so it travels 4 * sqrt(2) =
    // 5.656854.
    const Row rows[] = {
        {Ray(Vector3(0.f, 11.f, 0.f), Vector3::Down()), true, 10.f},
        {Ray(Vector3(0.f, 5.f, -4.f), Vector3(0.f, -1.f, 1.f)), true, 5.656854f},
        {Ray(Vector3(0.f, 5.f, 0.f), Vector3::Up()), false, -4.f},    // behind the origin
        {Ray(Vector3(0.f, 5.f, 0.f), Vector3::Right()), false, 0.f},  // parallel
    };
    for (const Row& r : rows) {
        // The odd start value shows that Raycast writes the distance on a miss too: -4 behind the
        // origin, 0 when parallel.
        float enter = 123.f;
        EXPECT_EQ(ground.Raycast(r.ray, enter), r.hit);
        EXPECT_NEAR(enter, r.enter, 1e-4f);
    }
    // The order of the points sets the side the normal faces; swapping the last two would turn it
    // down.
    const Plane fromPoints(Vector3::Zero(), Vector3(0.f, 0.f, 1.f), Vector3(1.f, 0.f, 0.f));
    ExpectNear(fromPoints.normal, Vector3::Up());
    // Ray normalises its direction: the length of 5 drops out and GetPoint(2) gives z = 2, not 10.
    EXPECT_EQ(Ray(Vector3::Zero(), Vector3(0.f, 0.f, 5.f)).GetPoint(2.f), Vector3(0.f, 0.f, 2.f));
}
