/*
 * Tests the scalar maths helpers: rounding, integer conversion, approximate comparison,
 * interpolation, angles and damped motion. The cases sit where a simple formula would give another
 * answer, such as halves, NaN, values beyond int, empty ranges and angles across the 0/360 seam.
 * Most helpers are pure functions checked with single calls. SmoothDamp alone carries state, in
 * the velocity its caller passes back in.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/math/Mathf.h"

using engine::Mathf;

TEST(Mathf, RoundToIntTakesHalvesToEvenInSinglePrecision) {
    const volatile float pointThreeNine = 0.39f;  // keeps the product a float computed at run time
    struct Row {
        float value;
        int expected;
    };
    // The last row depends on single precision: 0.39f lies just under 0.39, yet the float product
    // rounds to exactly 19.5, and that half goes to the even 20. In double the product stays below
    // 19.5 and would give 19.
    const Row rows[] = {{22.5f, 22},
                        {23.5f, 24},
                        {2.5f, 2},
                        {3.55f, 4},
                        {0.5f, 0},
                        {1.5f, 2},
                        {-0.5f, 0},
                        {-1.5f, -2},
                        {-2.5f, -2},
                        {2.4999998f, 2},
                        {50.f * pointThreeNine, 20}};
    for (const Row& r : rows) EXPECT_EQ(Mathf::RoundToInt(r.value), r.expected) << r.value;
    EXPECT_EQ(50.f * pointThreeNine, 19.5f);
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    // Casting NaN or an out-of-range float to int is undefined in C++, so these inputs need fixed
    // answers: 0 for NaN, the nearest int limit for the rest.
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    // Floor goes down and not towards zero, so -0.5 gives -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
}

TEST(Mathf, ApproximatelyIsRelativeAndExactAgainstZero) {
    struct Row {
        float a, b;
        bool expected;
    };
    // The allowed gap grows with the values: 0.5 is accepted at a million, while 0.00001 is too
    // much at 1. Beside zero even FLT_MIN counts as different.
    const Row rows[] = {
        {0.f, 0.f, true},         {-0.f, 0.f, true},         {1e-30f, 0.f, false},      {FLT_MIN, 0.f, false},
        {1.f, 1.f + 5e-7f, true}, {1.f, 1.00001f, false},    {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.f, false},
        {-3.f, 3.f, false},       {0.1f + 0.2f, 0.3f, true},
    };
    for (const Row& r : rows) EXPECT_EQ(Mathf::Approximately(r.a, r.b), r.expected) << r.a << " vs " << r.b;
}

TEST(Mathf, InterpolationAndClamping) {
    EXPECT_EQ(Mathf::Lerp(2.f, 4.f, 1.5f), 4.f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.f, 4.f, 1.5f), 5.f);
    EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 9.f), 1.f);
    // With an empty range the division would be 0 / 0; the answer is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(2.f, 2.f, 2.f), 0.f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-1.f), 0.f);
    // Zero counts as positive, so Sign never answers 0 here.
    EXPECT_EQ(Mathf::Sign(0.f), 1.f);
    EXPECT_EQ(Mathf::Sign(-2.f), -1.f);
    EXPECT_EQ(Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f);
    // Just 1 is left and the step is 3, so the value stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f);
    EXPECT_EQ(Mathf::Factorial(5), 120.f);
    EXPECT_EQ(Mathf::Factorial(0), 1.f);
    // 40! is about 8e47, beyond the float maximum of about 3.4e38.
    EXPECT_TRUE(std::isinf(Mathf::Factorial(40)));
}

TEST(Mathf, AngleArithmeticWrapsTheShortWay) {
    struct Row {
        float current, target, delta;
    };
    // 10 to 350 is +340 the long way, hence -20. An exact half turn stays +180, and whole turns
    // drop out: 540 counts as 180.
    const Row rows[] = {{10.f, 350.f, -20.f}, {350.f, 10.f, 20.f},  {0.f, 180.f, 180.f},
                        {0.f, 540.f, 180.f},  {-720.f, 90.f, 90.f}, {45.f, 45.f, 0.f}};
    for (const Row& r : rows) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(r.current, r.target), r.delta) << r.current;
    // 350 + 0.5 * 20 = 360: the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.f, 3.f), 2.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.f, 3.f), 1.f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.f, 2.f), 1.f);
    // The cycle for length 2 is 4 long: 5 wraps to 1 on the way up, while 3 above is on the way
    // down, 4 - 3 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.f, 2.f), 1.f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.f;
    float velocity = 0.f;
    float previous = 0.f;
    for (int i = 0; i < 300; ++i) {
        // SmoothDamp updates velocity by reference, and the next call needs that value. The loop
        // covers 300 / 60 = 5 seconds, long against the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10.f, velocity, 0.3f, 1.f / 60.f);
        ASSERT_LE(value, 10.f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.f, 1e-3f);
    // The speed limit holds.
    velocity = 0.f;
    // A maximum speed of 5 over 0.1 s allows a move of 0.5 at most, however far off the target is.
    const float step = Mathf::SmoothDamp(0.f, 1000.f, velocity, 0.1f, 0.1f, 5.f);
    EXPECT_LE(step, 0.5f + 1e-4f);
}
