/*
 * Draws a random cash amount that lies a whole number of steps above the range's minimum. Both
 * Generate overloads ask Steps for the highest step count, take a negative answer to mean that
 * `fixed` already holds the result, and differ only in their random source.
 */
#include "services/Legacy/CashRangeRewardData.h"

#include <algorithm>
#include <limits>

#include "engine/core/base/Log.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(CashRangeRewardData::Range) {
    r.Name("Vexo.Services.CashRangeRewardData.Range")
        .Field("x", &CashRangeRewardData::Range::x)
        .Field("y", &CashRangeRewardData::Range::y);
}

ENGINE_REGISTER_TYPE(CashRangeRewardData) {
    r.Name("Vexo.Services.CashRangeRewardData")
        .Field("cashRange", &CashRangeRewardData::cashRange)
        .Field("cashStep", &CashRangeRewardData::cashStep);
}

int CashRangeRewardData::Steps(int& fixed) const {
    // Checked first, which also keeps zero out of the division below; the maximum is then given
    // even for a reversed range.
    if (cashStep <= 0) {
        fixed = cashRange.y;
        return -1;
    }
    if (cashRange.y < cashRange.x) {
        engine::Log::Error("CashRangeRewardData: the maximum " + std::to_string(cashRange.y) +
                           " is below the minimum " + std::to_string(cashRange.x) + "; the minimum is given.");
        fixed = cashRange.x;
        return -1;
    }
    // In 64 bits: an authored range as wide as the ints must not wrap (nor the draw's bound below).
    const long long steps = (static_cast<long long>(cashRange.y) - cashRange.x) / cashStep;
    // Capped one below the largest int because the callers add 1 for the draw's bound.
    return static_cast<int>(std::min<long long>(steps, std::numeric_limits<int>::max() - 1));
}

int CashRangeRewardData::Generate() const {
    int fixed = 0;
    const int steps = Steps(fixed);
    if (steps < 0) return fixed;
    // With a range of 10 to 25 and a step of 10, steps is 1 and the result 10 or 20; the maximum
    // comes up only when the step divides the range evenly.
    return static_cast<int>(cashRange.x + static_cast<long long>(cashStep) * engine::Random::Range(0, steps + 1));
}

int CashRangeRewardData::Generate(engine::SeededRandom& random) const {
    int fixed = 0;
    const int steps = Steps(fixed);
    if (steps < 0) return fixed;
    return static_cast<int>(cashRange.x + static_cast<long long>(cashStep) * random.Next(0, steps + 1));
}

}  // namespace Vexo::Services
