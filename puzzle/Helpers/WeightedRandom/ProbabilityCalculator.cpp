/*
 * Draws one number up to the total weight, then walks the running sum to find the item whose
 * interval holds it.
 */
#include "puzzle/Helpers/WeightedRandom/ProbabilityCalculator.h"

#include "engine/core/base/Exceptions.h"

namespace Vexo::HelperClasses::ProbabilityCalc {

float RunaRandomImpl::NextFloat(float maxValue) {
    return engine::Random::Range(0.f, maxValue);
}

float FrameworkRandomImpl::NextFloat(float maxValue) {
    return static_cast<float>(random.NextDouble() * static_cast<double>(maxValue));
}

IRandom& ProbabilityCalculator::DefaultRandom() {
    static RunaRandomImpl instance;
    return instance;
}

int ProbabilityCalculator::GetChoiceIndexWithWeights(const IWeightProvider* weights, IRandom* random) {
    if (weights == nullptr) throw engine::ArgumentNullException("weights");
    const int count = weights->Count();
    if (count == 0) throw engine::ArgumentOutOfRangeException("weights", "Length is zero");
    // Returned even if that single weight is 0.
    if (count == 1) return 0;

    // The weights are read again below, so a provider must give the same values in both passes.
    float total = 0.f;
    for (int i = 0; i < count; ++i) total += weights->GetWeightAtIdx(i);
    const float r = EnsureNonNullRandom(random)->NextFloat(total);

    float sum = 0.f;
    for (int i = 0; i < count; ++i) {
        const float weight = weights->GetWeightAtIdx(i);
        // With weights 1 and 3, a draw of 1 picks index 0 and 2.5 picks index 1. A weight of 0 has
        // an empty interval and is never picked.
        if (r > sum && r <= sum + weight) return i;
        sum += weight;
    }
    // A draw of exactly 0, or all weights 0: no item's interval holds it. Callers must check for -1.
    return -1;
}

}  // namespace Vexo::HelperClasses::ProbabilityCalc
