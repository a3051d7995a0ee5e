#pragma once
// An authored amount range of the older meta screens: a whole-step draw between a minimum and a
// maximum (100 to 300 in steps of 10 unless authored otherwise).
#include "engine/core/math/Random.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

class CashRangeRewardData {
public:
    // The authored pair: x the minimum, y the maximum.
    struct Range {
        int x = 100;
        int y = 300;
    };

    CashRangeRewardData() = default;
    CashRangeRewardData(int min, int max, int step) : cashRange{min, max}, cashStep(step) {}

    // min + step * r with r uniform in 0 .. (max - min) / step; the maximum for a step of 0 or less,
    // the minimum (logged) for a maximum below the minimum.
    int Generate() const;
    int Generate(engine::SeededRandom& random) const;

    Range cashRange;
    int cashStep = 10;

private:
    // The number of steps, or -1 when the range gives a fixed answer (`fixed`).
    int Steps(int& fixed) const;
};

ENGINE_DECLARE_TYPE(CashRangeRewardData::Range);
ENGINE_DECLARE_TYPE(CashRangeRewardData);

}  // namespace Vexo::Services
