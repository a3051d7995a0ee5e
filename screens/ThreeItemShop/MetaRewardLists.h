#pragma once
// What the game's three-item shop and power-meter settings share: whether the player still lacks some
// content item, whether one reward list is fully received, the shop data's coin amounts, and paying an
// opened reward (a content item is marked received, worn and announced; coins are earned).
#include <memory>
#include <string>

#include "meta/Rewards/Reward.h"

namespace Vexo::Services {
class ShopData;
}

namespace MetaRewardLists {

// False without a content database or when its check fails (logged): the screens then stay on offer.
bool IsAllContentReceived();
// Every entry of `list` is received; false without a pool or when the pool lacks the list.
bool IsListFullyReceived(const std::string& list);
// The shop data, or null with a logged error.
std::shared_ptr<Vexo::Services::ShopData> Shop();
// A coin reward of `amount` with the shop data's coin icon.
std::shared_ptr<Modules::UiKit::Rewards::Reward> CoinReward(int amount);
// Content: marked received, worn with `reason`, ShopEvents::SelectItem raised. Coins:
// EarnMoney(amount, reason, reason).
void PayReward(const std::shared_ptr<Modules::UiKit::Rewards::Reward>& reward, const std::string& reason);

}  // namespace MetaRewardLists
