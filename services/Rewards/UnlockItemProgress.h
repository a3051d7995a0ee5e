#pragma once
// A reward item with the star counts at the start and at the end of its unlock progress; a plain
// record that nothing creates.
#include <memory>
#include <utility>

#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

class UnlockItemProgress {
public:
    UnlockItemProgress(std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> rewardItem, int startStarsCount,
                       int endStarsCount)
        : rewardItem(std::move(rewardItem)), startStarsCount(startStarsCount), endStarsCount(endStarsCount) {}

    std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> rewardItem;
    int startStarsCount;
    int endStarsCount;
};

}  // namespace Vexo::Services
