/*
 * Checks the two-, three- and four-component vectors: normalization, equality, arithmetic,
 * conversion, angles, interpolation and damping. EXPECT_EQ on vectors is exact, so a
 * mathematically equal but differently rounded formula can break those lines; ExpectNear allows
 * for rounding. Degenerate input, such as a zero vector, is expected to give zero and not NaN.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/math/MathAssertions.h"

#include <cmath>

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

using mathtest::ExpectNear;

TEST(Vector, ZeroAndTinyVectorsNormalizeToZero) {
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector4::Zero().Normalized(), Vector4::Zero());
    // A length of 1e-6 already counts as zero, so the result is zero and not (1, 0, 0).
    EXPECT_EQ(Vector3(1e-6f, 0.f, 0.f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::Zero(), 0.f), Vector3::Zero());
    // Projection divides by the squared length of the target, which is 0 here.
    EXPECT_EQ(Vector3::Project(Vector3::One(), Vector3::Zero()), Vector3::Zero());
    Vector3 v(3.f, 0.f, 4.f);
    v.Normalize();
    // The length is 5, and 3/5 and 4/5 round to the same floats as the literals. Multiplying by a
    // rounded 1/5 could differ in the last bit.
    EXPECT_EQ(v, Vector3(0.6f, 0.f, 0.8f));
    // The length 10 is cut to 5, so both components are halved.
    EXPECT_EQ(Vector2::ClampMagnitude({6.f, 8.f}, 5.f), Vector2(3.f, 4.f));
}

TEST(Vector, EqualityIsExact) {
    // Floats near 3 are about 2.4e-7 apart, so adding 1e-6 does change the stored value.
    EXPECT_NE(Vector3(1.f, 2.f, 3.f), Vector3(1.f, 2.f, 3.f + 1e-6f));
    // Negative zero equals zero when compared as a float, though the bytes differ; a bytewise
    // comparison would fail here.
    EXPECT_EQ(Vector2(0.f, -0.f), Vector2::Zero());
    EXPECT_NE(Vector4(1.f, 1.f, 1.f, 1.f), Vector4(1.f, 1.f, 1.f, 1.0000001f));
}

TEST(Vector, ArithmeticConversionsAndIndexing) {
    EXPECT_EQ(Vector3(1.f, 2.f, 3.f) + Vector3::One() * 2.f - Vector3(0.f, 0.f, 1.f), Vector3(3.f, 4.f, 4.f));
    EXPECT_EQ(-Vector2(1.f, -2.f) / 2.f, Vector2(-0.5f, 1.f));
    // The order of the operands matters: swapping them flips the sign of the result.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3(Vector2(1.f, 2.f)), Vector3(1.f, 2.f, 0.f));
    EXPECT_EQ(Vector2(Vector3(1.f, 2.f, 3.f)), Vector2(1.f, 2.f));
    EXPECT_EQ(Vector3(Vector4(1.f, 2.f, 3.f, 4.f)), Vector3(1.f, 2.f, 3.f));
    Vector3 v(1.f, 2.f, 3.f);
    v[2] = 7.f;
    EXPECT_EQ(v[2], 7.f);
    // Both ends of the index are checked: one past the last component here, a negative one below.
    EXPECT_THROW(v[3], engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Vector2()[-1], engine::ArgumentOutOfRangeException);
    EXPECT_EQ(Vector3(1.5f, -2.f, 0.f).ToString(), "(1.50, -2.00, 0.00)");
}

TEST(Vector, AnglesAndSignedAngles) {
    struct Row {
        Vector3 from, to, axis;
        float angle;
    };
    // Swapping the vectors or flipping the axis changes the sign but not the size. Length plays no
    // part, as the tripled forward shows, and a zero vector gives 0.
    const Row rows[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.f},
        {Vector3::Right(), Vector3::Forward(), Vector3::Up(), -90.f},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180.f},
        {Vector3::Forward(), Vector3(1.f, 0.f, 1.f), Vector3::Up(), 45.f},
        {Vector3::Forward(), Vector3(1.f, 0.f, 1.f), Vector3::Down(), -45.f},
        {Vector3::Forward(), Vector3::Forward() * 3.f, Vector3::Up(), 0.f},
        {Vector3::Zero(), Vector3::Right(), Vector3::Up(), 0.f},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(Vector3::SignedAngle(r.from, r.to, r.axis), r.angle, 1e-3f) << r.from << " -> " << r.to;
        EXPECT_NEAR(Vector3::Angle(r.from, r.to), std::fabs(r.angle), 1e-3f);
    }
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.f, 1e-4f);
    // The target lies 225 degrees counterclockwise, so the shorter way round is -135.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2(-1.f, -1.f)), -135.f, 1e-4f);
}

TEST(Vector, InterpolationAndMoves) {
    // Lerp clamps its parameter, so 2 acts as 1; LerpUnclamped carries on beyond the ends, here to
    // the opposite side.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2.f, 4.f, 6.f), 2.f), Vector3(2.f, 4.f, 6.f));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::Zero(), Vector2::One(), -1.f), Vector2(-1.f, -1.f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10.f, 0.f, 0.f), 4.f), Vector3(4.f, 0.f, 0.f));
    // The target is nearer than the step of 4, so the move stops on it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1.f, 0.f, 0.f), 4.f), Vector3(1.f, 0.f, 0.f));
    // Direction and length are interpolated separately: halfway between lengths 1 and 3 is 2, at
    // 45 degrees.
    ExpectNear(Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.f, 0.5f),
               Vector3(1.f, 0.f, 1.f).Normalized() * 2.f);
    // Opposite directions still turn (about some perpendicular axis) and keep the length.
    const Vector3 halfway = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    EXPECT_NEAR(halfway.Magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::Forward()), 0.f, 1e-5f);
    // The angle limit is in radians here, unlike the degrees of the quaternion version. The final
    // 0 allows no change of length.
    ExpectNear(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 3.14159265f / 4.f, 0.f),
               Vector3(1.f, 0.f, 1.f).Normalized());
    ExpectNear(Vector3::Reflect(Vector3(1.f, -1.f, 0.f), Vector3::Up()), Vector3(1.f, 1.f, 0.f));
    // The normal has length 5, so the projection must allow for its length; only the y component
    // is removed.
    ExpectNear(Vector3::ProjectOnPlane(Vector3(1.f, 2.f, 3.f), Vector3::Up() * 5.f), Vector3(1.f, 0.f, 3.f));
    EXPECT_EQ(Vector3::Scale({1.f, 2.f, 3.f}, {2.f, 2.f, -1.f}), Vector3(2.f, 4.f, -3.f));
    EXPECT_EQ(Vector3::Min({1.f, 5.f, 3.f}, {2.f, 2.f, 2.f}), Vector3(1.f, 2.f, 2.f));
    EXPECT_EQ(Vector2::Max({1.f, 5.f}, {2.f, 2.f}), Vector2(2.f, 5.f));
}

TEST(Vector, SmoothDampReachesTargetWithoutPassingIt) {
    Vector3 position = Vector3::Zero();
    Vector3 velocity = Vector3::Zero();
    const Vector3 target(3.f, 0.f, 4.f);
    for (int i = 0; i < 600; ++i) {
        // Velocity is read and updated by each call, so the same variable has to be carried from
        // step to step. The loop covers 10 seconds against a smoothing time of 0.2.
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, 1.f / 60.f);
        // The dot product turns positive once the position is beyond the target. As the target has
        // length 5, 1e-4 permits an overshoot of 0.00002 units.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f);
    }
    ExpectNear(position, target, 1e-3f);
}
