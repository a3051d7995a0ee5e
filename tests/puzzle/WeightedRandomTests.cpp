/*
 * Checks how ProbabilityCalculator turns a list of weights and a random draw into an index.
 * FixedRandom stands in for the random source, so each expected index can be worked out by hand,
 * and its draw count and last bound show how the calculator used it. The weights arrive as plain
 * vectors, WeightedValue pairs, IWeight items and a callback. The last test uses the default
 * source and a seeded one, where only forced outcomes and ranges can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "puzzle/Helpers/WeightedRandom/ProbabilityCalculator.h"

namespace {

using namespace Vexo::HelperClasses::ProbabilityCalc;

// Answers a fixed draw and records the bound it was asked for.
class FixedRandom : public IRandom {
public:
    explicit FixedRandom(float value) : value(value) {}
    // The bound is recorded but not applied: the stored value comes back even if it is larger, so
    // a test must pick a draw that fits its weights.
    float NextFloat(float maxValue) override {
        ++draws;
        lastMax = maxValue;
        return value;
    }
    float value;
    int draws = 0;
    float lastMax = -1.f;
};

struct Weighted : IWeight {
    float w;
    explicit Weighted(float w) : w(w) {}
    float GetWeight() const override { return w; }
};

TEST(WeightedRandom, DrawsFallIntoHalfOpenIntervalsOfTheRunningSum) {
    const std::vector<float> weights{1.f, 3.f};
    // Weights 1 and 3 own (0, 1] and (1, 4]. A draw of 1 still belongs to index 0, 1.001 moves on
    // to index 1, and the total of 4 is included.
    const struct {
        float r;
        int expected;
    } cases[] = {{0.f, -1}, {0.001f, 0}, {1.f, 0}, {1.001f, 1}, {2.5f, 1}, {4.f, 1}};
    for (const auto& c : cases) {
        FixedRandom random(c.r);
        EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(&random, weights), c.expected) << "r=" << c.r;
        EXPECT_FLOAT_EQ(random.lastMax, 4.f);
    }
}

TEST(WeightedRandom, ADrawInNoIntervalAnswersMinusOne) {
    // Intervals are open below: a draw of 0, or all weights 0, falls into none.
    FixedRandom zero(0.f);
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(&zero, std::vector<float>{0.f, 0.f, 2.f}), -1);
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(&zero, std::vector<float>{0.f, 0.f}), -1);
    // A zero weight in the middle is skipped even at its boundary.
    FixedRandom atOne(1.f);
    // The running sums are 1, 1 and 2, so the middle item owns the empty interval (1, 1]. A draw
    // of 1 stops at index 0, and 1.5 passes over index 1 to index 2.
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(std::vector<int>{1, 0, 1}, &atOne), 0);
    FixedRandom pastOne(1.5f);
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(std::vector<int>{1, 0, 1}, &pastOne), 2);
}

TEST(WeightedRandom, SingleItemIsZeroWithoutADraw) {
    FixedRandom random(5.f);
    // In a longer list a zero weight can't be picked, but a lone item is the answer whatever its
    // weight.
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(&random, std::vector<float>{0.f}), 0);
    EXPECT_EQ(random.draws, 0);
}

TEST(WeightedRandom, EmptyAndNullWeightsThrowNamingWeights) {
    FixedRandom random(0.f);
    // A plain EXPECT_THROW would check only the type; catching by hand lets the message and the
    // parameter name be checked too.
    try {
        ProbabilityCalculator::GetChoiceIndexWithWeights(&random, std::vector<float>{});
        FAIL() << "no throw";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("Length is zero"), std::string::npos);
        EXPECT_EQ(e.ParamName(), "weights");
    }
    // The cast gives the null pointer a type, so that the provider overload is the one chosen.
    EXPECT_THROW(
        ProbabilityCalculator::GetChoiceIndexWithWeights(static_cast<const IWeightProvider*>(nullptr), &random),
        engine::ArgumentNullException);
}

TEST(WeightedRandom, ProvidersReadTheirItemsWeights) {
    // A draw of 2 serves all three lists. It closes (0, 2] for weights 2 and 5, closes (1, 2] for
    // three weights of 1, and lies inside (1, 5] for string lengths 1 and 4.
    FixedRandom random(2.f);
    const std::vector<WeightedValue<std::string>> values{{"a", 2}, {"b", 5}};
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(values, &random), 0);
    const std::vector<Weighted> items{Weighted(1.f), Weighted(1.f), Weighted(1.f)};
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights(items, &random), 1);
    EXPECT_FLOAT_EQ(random.lastMax, 3.f);
    const std::vector<std::string> names{"x", "yyyy"};
    EXPECT_EQ(ProbabilityCalculator::GetChoiceIndexWithWeights<std::string>(
                  names, [](const std::string& s) { return static_cast<float>(s.size()); }, &random),
              1);
    EXPECT_FLOAT_EQ(random.lastMax, 5.f);
}

TEST(WeightedRandom, NullRandomUsesTheDefaultAndSeededDrawsStayBelowTheBound) {
    for (int i = 0; i < 50; ++i) {
        // Only the middle item owns an interval, (0, 1], so the expected index doesn't depend on
        // which positive value the default source draws.
        const int pick = ProbabilityCalculator::GetChoiceIndexWithWeights(nullptr, std::vector<float>{0.f, 1.f, 0.f});
        EXPECT_EQ(pick, 1);
    }
    FrameworkRandomImpl seeded(engine::SeededRandom(7));
    for (int i = 0; i < 50; ++i) {
        const float r = seeded.NextFloat(3.f);
        EXPECT_GE(r, 0.f);
        EXPECT_LT(r, 3.f);
    }
}

}  // namespace
