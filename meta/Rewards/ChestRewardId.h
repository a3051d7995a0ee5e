#pragma once
// The reward id the chest events carry for a prize: the content item's id for a content reward
// (empty when the content database does not know it), "soft_" + the amount for a currency reward.
// It lives beside Reward because the event bus below cannot see the reward type.
#include <string>

#include "meta/Rewards/Reward.h"

namespace Sprocklet::Meta {

std::string GetChestRewardId(const Modules::UiKit::Rewards::Reward& reward);

}  // namespace Sprocklet::Meta
