#pragma once
// The wheel's configuration asset: sector colours in turn, the angle of one sector, the extra turns and
// the length and easing of a spin, and the generator of the weighted draw. The generator is made with
// the asset and seeded from a fresh GUID, so every asset draws its own sequence.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Random.h"
#include "engine/core/meta/TypeRegistry.h"
#include "meta/Roulette/RouletteRewardContainer.h"

namespace Modules::UiKit {

class RouletteData {
public:
    static constexpr const char* TypeName = "Modules.UiKit.RouletteData";

    RouletteData();

    // The weighted draw over the candidates in order: a roll in [0, total weight], both ends included.
    // NotImplementedException "Randomized reward is NULL in {0}" for an empty list or a null winner.
    std::shared_ptr<RouletteRewardContainer> GetRandomSpinReward(const RouletteSectors& candidates);
    // The winner of one roll: the first candidate whose running weight reaches it, or null.
    static std::shared_ptr<RouletteRewardContainer> WinnerForRoll(const RouletteSectors& candidates, int roll);
    // Degrees: the middle of sector `index` after the extra turns.
    float AngleForSegment(int index) const;
    // White without colours, else the colours in turn.
    engine::Color FindSegmentColor(int index) const;
    // Replaces the generator's sequence (reproducible runs and tests).
    void SeedRandomizer(int seed) { randomizer = engine::SeededRandom(seed); }
    std::string ToString() const;

    std::vector<engine::Color> alternationSegmentColors;
    float anglesLimitForSegment = 0.f;
    int additionalRoundsForSpin = 0;
    float rotateDuration = 0.f;
    engine::anim::AnimationCurve spinCurve;

private:
    engine::SeededRandom randomizer;
};

ENGINE_DECLARE_TYPE(RouletteData);

}  // namespace Modules::UiKit
