/*
 * Tests transform and projection matrices. Each transform is built from position, rotation and
 * scale, then checked against its inverse, against the product of its single steps and against
 * points worked out by hand. The projections are checked at corners and depths of the view volume,
 * where the result must be -1 or 1.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/math/MathAssertions.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

using mathtest::ExpectNear;
using mathtest::ExpectNearIdentity;

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    struct Row {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The last row mirrors x, so its determinant is negative.
    const Row rows[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
        {{1.f, -2.f, 3.f}, {10.f, 20.f, 30.f}, {2.f, 2.f, 2.f}},
        {{-50.f, 0.5f, 7.f}, {-80.f, 190.f, 45.f}, {0.5f, 3.f, 1.25f}},
        {{0.f, 100.f, 0.f}, {0.f, 0.f, 90.f}, {-1.f, 1.f, 1.f}},
    };
    for (const Row& r : rows) {
        const Matrix4x4 m = Matrix4x4::TRS(r.position, Quaternion::Euler(r.euler), r.scale);
        ExpectNearIdentity(m * m.Inverse());
        ExpectNearIdentity(m.Inverse() * m);
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales: 2 * 2 * 2 = 8 for the second row.
        EXPECT_NEAR(m.Determinant(), r.scale.x * r.scale.y * r.scale.z, 1e-3f);
    }
    // A zero scale can't be undone; the inverse is then the zero matrix, with no exception.
    EXPECT_EQ(Matrix4x4::Scale({1.f, 0.f, 1.f}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
    const Quaternion rotation = Quaternion::Euler(0.f, 90.f, 0.f);
    const Matrix4x4 m = Matrix4x4::TRS({1.f, 2.f, 3.f}, rotation, {2.f, 2.f, 2.f});
    // Forward (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then moved
    // to (3, 2, 3).
    ExpectNear(m.MultiplyPoint3x4(Vector3::Forward()), Vector3(3.f, 2.f, 3.f));
    ExpectNear(m.MultiplyPoint(Vector3::Forward()), Vector3(3.f, 2.f, 3.f));
    // A vector takes the scale and the turn but not the move.
    ExpectNear(m.MultiplyVector(Vector3::Forward()), Vector3(2.f, 0.f, 0.f));
    // The rightmost factor acts first, so scale stands last in the product; another order would
    // move the result.
    const Matrix4x4 composed =
        Matrix4x4::Translate({1.f, 2.f, 3.f}) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale({2.f, 2.f, 2.f});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
    // The translation sits in the fourth column, which is also what SetColumn(3) fills below.
    EXPECT_EQ(m.GetColumn(3), Vector4(1.f, 2.f, 3.f, 1.f));
    EXPECT_EQ(m.GetPosition(), Vector3(1.f, 2.f, 3.f));
    ExpectNear(m.GetLossyScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_LT(Quaternion::Angle(m.GetRotation(), rotation), 1e-2f);
    EXPECT_EQ(m.Transpose().GetRow(3), m.GetColumn(3));
    EXPECT_THROW(m.GetColumn(4), engine::ArgumentOutOfRangeException);
    Matrix4x4 edited = Matrix4x4::Identity();
    edited.SetColumn(3, {5.f, 6.f, 7.f, 1.f});
    EXPECT_EQ(edited, Matrix4x4::Translate({5.f, 6.f, 7.f}));
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    // The view looks along -z: the near plane at z = -0.3 maps to -1 and the far plane at z = -100
    // to 1.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.f, 4.f, -2.f, 2.f, 0.3f, 100.f);
    ExpectNear(ortho.MultiplyPoint({4.f, 2.f, -0.3f}), Vector3(1.f, 1.f, -1.f));
    ExpectNear(ortho.MultiplyPoint({-4.f, -2.f, -100.f}), Vector3(-1.f, -1.f, 1.f));
    // A 90 degree field of view is 1 high on each side at distance 1, and the aspect of 2 makes it
    // 2 wide, so (2, 1, -1) is a near corner.
    const Matrix4x4 persp = Matrix4x4::Perspective(90.f, 2.f, 1.f, 10.f);
    ExpectNear(persp.MultiplyPoint({2.f, 1.f, -1.f}), Vector3(1.f, 1.f, -1.f));
    ExpectNear(persp.MultiplyPoint({0.f, 0.f, -10.f}), Vector3(0.f, 0.f, 1.f));
    ExpectNearIdentity(persp * persp.Inverse());
}
