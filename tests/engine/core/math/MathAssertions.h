/*
 * Compares vectors, rotations and matrices within a tolerance, and prints the values involved when
 * a check fails.
 */
#pragma once
// Tolerant comparisons shared by the maths tests (the types' own == is exact on purpose).
#include <gtest/gtest.h>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace mathtest {

// Each component is checked by itself, so a failure shows which axis is off.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// Compares the angle between the two rotations, not their components.
inline void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    EXPECT_LT(engine::Quaternion::Angle(a, b), 1e-2f) << a << " vs " << b;
}

// Checks the sixteen elements one by one against 1 on the diagonal and 0 elsewhere.
inline void ExpectNearIdentity(const engine::Matrix4x4& m) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(m(row, col), row == col ? 1.f : 0.f, 1e-4f) << m;
}

}  // namespace mathtest
