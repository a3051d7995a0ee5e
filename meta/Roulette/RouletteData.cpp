/*
 * Turns the wheel's configuration into what a spin needs: a winner drawn by weight, the angle to
 * stop at and the sector colours. GetRandomSpinReward rolls once and leaves the choice to the
 * static WinnerForRoll, which depends on no generator and so gives the same answer for the same
 * roll.
 */
#include "meta/Roulette/RouletteData.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Guid.h"
#include "engine/core/text/Format.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(RouletteData) {
    r.Name(RouletteData::TypeName).Constructor<>();
    r.Field("alternationSegmentColors", &RouletteData::alternationSegmentColors)
        .Field("anglesLimitForSegment", &RouletteData::anglesLimitForSegment)
        .Field("additionalRoundsForSpin", &RouletteData::additionalRoundsForSpin)
        .Field("rotateDuration", &RouletteData::rotateDuration)
        .Field("spinCurve", &RouletteData::spinCurve);
}

RouletteData::RouletteData() : randomizer(engine::Guid::NewGuid().GetHashCode()) {}

std::shared_ptr<RouletteRewardContainer> RouletteData::WinnerForRoll(const RouletteSectors& candidates, int roll) {
    // With weights 1, 1, 1 the rolls 0 and 1 give the first candidate, 2 the second, 3 the third,
    // and 4 gives null.
    int cumulative = 0;
    for (const auto& candidate : candidates) {
        cumulative += candidate ? candidate->weight : 0;
        if (cumulative >= roll) return candidate;
    }
    return nullptr;
}

std::shared_ptr<RouletteRewardContainer> RouletteData::GetRandomSpinReward(const RouletteSectors& candidates) {
    int total = 0;
    for (const auto& candidate : candidates) total += candidate ? candidate->weight : 0;
    // Both ends included: the first candidate wins the rolls 0..weight[0], one more than its weight.
    auto winner = candidates.empty() ? nullptr : WinnerForRoll(candidates, randomizer.Next(0, total + 1));
    if (!winner) throw engine::NotImplementedException(engine::Format("Randomized reward is NULL in {0}", ToString()));
    return winner;
}

float RouletteData::AngleForSegment(int index) const {
    // With 45 degrees per sector and 5 extra turns, index 2 gives 90 + 22.5 + 1800 = 1912.5.
    return anglesLimitForSegment * static_cast<float>(index) + anglesLimitForSegment * 0.5f +
           static_cast<float>(additionalRoundsForSpin) * 360.f;
}

engine::Color RouletteData::FindSegmentColor(int index) const {
    if (alternationSegmentColors.empty()) return engine::Color::White();
    const int count = static_cast<int>(alternationSegmentColors.size());
    // The second modulo keeps negative indices in range: with 3 colours, -1 becomes 2 and 4
    // becomes 1.
    const int at = ((index % count) + count) % count;
    return alternationSegmentColors[static_cast<std::size_t>(at)];
}

std::string RouletteData::ToString() const {
    return std::string("RouletteData (") + TypeName + ")";
}

}  // namespace Modules::UiKit
