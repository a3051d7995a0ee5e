/*
 * Checks two generators: Random, whose state is shared by its static calls, and SeededRandom,
 * which keeps its state in each instance. Tests of Random seed it first, so a failing run repeats
 * with the same draws. Ranges are checked over many draws, edge cases by exact value. A reversed
 * range is accepted by Random::Range but makes SeededRandom::Next throw.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Random.h"

using engine::Random;
using engine::SeededRandom;

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    // Each draw advances the shared state, so the replay below must make the same calls in the
    // same order.
    const int a = Random::Range(0, 1000);
    const float b = Random::Value();
    const Random::State saved = Random::GetState();
    const int c = Random::Range(-30, 29);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Value(), b);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(-30, 29), c);
}

TEST(Random, IntRangeExcludesItsMaximum) {
    Random::InitState(7);
    struct Row {
        int min, max;
    };
    // {0, 1} can only give 0, {5, 5} gives 5, and the full int range has a width that does not fit
    // in an int. The reversed {10, 4} gives 5 to 10: the first bound is still included and the
    // second excluded.
    const Row rows[] = {{1, 3}, {-30, 29}, {0, 1}, {5, 5}, {-2147483647 - 1, 2147483647}, {10, 4}};
    for (const Row& r : rows) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(r.min, r.max);
            if (r.min < r.max) {
                ASSERT_GE(v, r.min);
                ASSERT_LT(v, r.max);
            } else if (r.min == r.max) {
                ASSERT_EQ(v, r.min);
            } else {
                ASSERT_GT(v, r.max);
                ASSERT_LE(v, r.min);
            }
            seen.insert(v);
        }
        // Widened first, because the full range would overflow an int subtraction. With at most 60
        // values, 2000 draws are enough to expect each one to turn up.
        if (r.min < r.max && static_cast<long long>(r.max) - r.min <= 60) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(r.max - r.min)) << r.min << ".." << r.max;
        }
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0u), 0.f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.f);
    // Reaching the ends must stay rare: an input slightly below all ones already falls short of 1,
    // and 0x200 is already above 0.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFDFFu), 1.f);
    EXPECT_GT(Random::UnitFromBits(0x00000200u), 0.f);
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        const float ranged = Random::Range(0.1f, 0.7f);
        // Compared without tolerance, so rounding while scaling must not carry a result past
        // either bound.
        ASSERT_GE(ranged, 0.1f);
        ASSERT_LE(ranged, 0.7f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, PointsOnAndInsideTheUnitShapes) {
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.f, 1e-5f);
        const engine::Quaternion q = Random::Rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.f, 1e-5f);
    }
}

TEST(SeededRandom, RangesAndErrors) {
    SeededRandom a(1234);
    SeededRandom b(1234);
    // The instances draw in turn, so equal results also show that they do not share state.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
    for (int i = 0; i < 5000; ++i) {
        const double d = a.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int n = a.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 2147483647);
        const int total = 7;
        const int pick = a.Next(0, total + 1);  // [0, total] inclusive, as the prize wheel draws it
        ASSERT_GE(pick, 0);
        ASSERT_LE(pick, total);
        ASSERT_LT(a.Next(3), 3);
    }
    // An empty range returns its lower bound; a negative maximum or a reversed range throws.
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(5, 5), 5);
    EXPECT_GE(a.Next(-2147483647 - 1, 2147483647), -2147483647 - 1);
    EXPECT_THROW(a.Next(-1), engine::ArgumentOutOfRangeException);
    try {
        a.Next(3, 2);
        FAIL();
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "minValue");
    }
    EXPECT_NE(SeededRandom(1).Next(), SeededRandom(2).Next());
}
