#pragma once
// One sector of the roulette wheel: its share of the weighted draw, what it pays, and whether it can
// still be won (a won content sector turns inactive).
#include <memory>

#include "meta/Rewards/Reward.h"

namespace Modules::UiKit {

class RouletteRewardContainer {
public:
    explicit RouletteRewardContainer(int weight = 0) : weight(weight) {}

    int weight = 0;
    std::shared_ptr<Rewards::Reward> reward;
    bool isActive = true;
};

using RouletteSectors = std::vector<std::shared_ptr<RouletteRewardContainer>>;

}  // namespace Modules::UiKit
