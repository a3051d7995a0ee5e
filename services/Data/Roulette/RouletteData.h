#pragma once
// The roulette's table: the coin amount of each coin slot and, per content slot, the names of the
// reward-pool lists its reward is drawn from.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Data::Roulette {

class RouletteData {
public:
    struct RewardTypes {
        std::vector<std::string> strings;
    };

    const std::vector<int>& CoinRewards() const { return coinRewards; }
    // The list names of a slot. A slot the table lacks (a short or empty authored list) gets an error
    // log and no names, so the roulette draws nothing there instead of failing.
    std::vector<std::string> GetRewardsType(int index) const;

    std::vector<int> coinRewards = std::vector<int>(4, 0);
    std::vector<RewardTypes> itemsTypeRewards;
};
ENGINE_DECLARE_TYPE(RouletteData);
ENGINE_DECLARE_TYPE(RouletteData::RewardTypes);

}  // namespace Sprocklet::Data::Roulette
