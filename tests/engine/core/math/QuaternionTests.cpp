/*
 * Checks the quaternion type's Euler conversions, look and from-to rotations, inverse,
 * interpolation and angle-axis extraction. Rotations are compared with ExpectSameRotation, vectors
 * and angles within a tolerance, and exact equality is kept for the inputs that must yield the
 * identity. Each test builds its own values, so no state or order links them. The expected numbers
 * fix a left-handed, y-up convention with angles in degrees.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/math/MathAssertions.h"

#include "engine/core/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

using mathtest::ExpectNear;
using mathtest::ExpectSameRotation;

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 rows[] = {
        {30.f, 0.f, 0.f}, {0.f, 45.f, 0.f}, {0.f, 0.f, 60.f}, {10.f, 20.f, 30.f}, {-80.f, 170.f, -120.f}};
    for (const Vector3& e : rows) {
        // A product applies its rightmost factor first: z, then x, then y. Rows with a single
        // non-zero angle pass in any order; the last two rows, with all three set, are the ones
        // that catch a wrong order.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        ExpectSameRotation(Quaternion::Euler(e), composed);
    }
    // y-up left-handed: a quarter turn about y takes forward to right, about x takes forward down.
    ExpectNear(Quaternion::Euler(0.f, 90.f, 0.f) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90.f, 0.f, 0.f) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0.f, 0.f, 90.f) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Row {
        Vector3 in;
        Vector3 expected;
    };
    const Row rows[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
        {{10.f, 20.f, 30.f}, {10.f, 20.f, 30.f}},
        {{-10.f, -20.f, -30.f}, {350.f, 340.f, 330.f}},
        {{0.f, 450.f, 0.f}, {0.f, 90.f, 0.f}},
        {{0.f, -90.f, 0.f}, {0.f, 270.f, 0.f}},
        {{0.f, 0.f, 359.5f}, {0.f, 0.f, 359.5f}},
        {{45.f, 180.f, 90.f}, {45.f, 180.f, 90.f}},
        {{89.f, 10.f, 0.f}, {89.f, 10.f, 0.f}},
        {{271.f, 10.f, 5.f}, {271.f, 10.f, 5.f}},
        // Beyond ±90 about x the same rotation is named with x folded back.
        {{100.f, 0.f, 0.f}, {80.f, 180.f, 180.f}},
    };
    for (const Row& r : rows) {
        const Vector3 e = Quaternion::Euler(r.in).EulerAngles();
        // Recovering x is ill-conditioned near 90, as in the row with 89, so a small float error
        // in the quaternion grows in the angle.
        ExpectNear(e, r.expected, 2e-3f);
        // The bounds are exact where ExpectNear is not: -0.00001 would pass as near 0 but is out
        // of range here.
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.f);
            EXPECT_LT(angle, 360.f);
        }
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(r.in));
    }
}

TEST(Quaternion, StraightUpOrDownStillRoundTrips) {
    // At x = ±90 the y and z turns share one axis, so only their combination is fixed. The result
    // puts it all in y and reports z as 0: (90, 30, 20) is the same rotation as (90, 10, 0), and
    // (-90, 0, 45) the same as (-90, 45, 0).
    for (const Vector3& in : {Vector3(90.f, 30.f, 20.f), Vector3(-90.f, 0.f, 45.f)}) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.EulerAngles();
        EXPECT_NEAR(e.z, 0.f, 1e-4f);
        ExpectSameRotation(Quaternion::Euler(e), q);
    }
}

TEST(Quaternion, LookAndFromToRotations) {
    ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right());
    const Quaternion look = Quaternion::LookRotation(Vector3(0.f, 1.f, 1.f), Vector3::Up());
    ExpectNear(look * Vector3::Forward(), Vector3(0.f, 1.f, 1.f).Normalized());
    // Right stays right while the view tilts up by 45 degrees, so the look adds no roll.
    EXPECT_NEAR(Vector3::Dot(look * Vector3::Right(), Vector3::Right()), 1.f, 1e-5f);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward parallel to up still looks the right way.
    ExpectNear(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(Vector3::Back()) * Vector3::Forward(), Vector3::Back());

    struct Row {
        Vector3 from, to;
    };
    // The second target is not of unit length, the third is exactly opposite, where the cross
    // product gives no axis, and the fourth needs no turn.
    const Row rows[] = {{Vector3::Forward(), Vector3::Right()},
                        {Vector3::Up(), Vector3(1.f, 1.f, 0.f)},
                        {Vector3::Right(), Vector3::Left()},
                        {Vector3::Forward(), Vector3::Forward()}};
    for (const Row& r : rows)
        ExpectNear(Quaternion::FromToRotation(r.from, r.to) * r.from, r.to.Normalized() * r.from.Magnitude());
}

TEST(Quaternion, InverseInterpolationAndTurning) {
    const Quaternion q = Quaternion::Euler(10.f, 70.f, -40.f);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1.f, 2.f, 3.f)), Vector3(1.f, 2.f, 3.f));

    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90.f, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.f, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.f, Vector3::Up()));
    // The parameter is clamped to 1, so 7 ends at b instead of turning on past it.
    ExpectSameRotation(Quaternion::Slerp(a, b, 7.f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.f), a);
    // The shorter arc is taken even when the two are on opposite hemispheres.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::AngleAxis(45.f, Vector3::Up()));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.f), Quaternion::AngleAxis(30.f, Vector3::Up()));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500.f), b);
    // A zero quaternion or a zero axis has no direction to normalize, and dividing by its length
    // would give NaN.
    EXPECT_EQ(Quaternion(0.f, 0.f, 0.f, 0.f).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion::AngleAxis(30.f, Vector3::Zero()), Quaternion::Identity());

    float degrees = 0.f;
    Vector3 axis;
    // A turn of -120 about forward equals 120 about back, and the positive angle is the form
    // expected here.
    Quaternion::AngleAxis(-120.f, Vector3::Forward()).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120.f, 1e-3f);
    ExpectNear(axis, Vector3::Back());
}
