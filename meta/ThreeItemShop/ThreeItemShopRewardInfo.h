#pragma once
// One offer of the three-item shop: its base price in coins, whether it is a rewarded-video offer, and
// the reward the screen puts in it. The screen works on its own copy, so the settings' records keep
// their base prices from visit to visit.
#include <memory>

#include "meta/Rewards/Reward.h"

namespace Modules::UiKit {

class ThreeItemShopRewardInfo {
public:
    int price = 0;
    bool isAds = false;
    std::shared_ptr<Rewards::Reward> reward;
};

}  // namespace Modules::UiKit
