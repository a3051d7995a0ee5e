#pragma once
// What the game's chest settings share: coin rewards with the shop's coin icon, the claim of a content
// prize (marked received, then worn), and releasing the pool's cached draws.
#include <memory>
#include <string>

#include "meta/Rewards/Reward.h"

namespace Sprocklet::Meta::ChestSettingsSupport {

// A coin reward of `amount` with the shop data's coin icon (none without shop data).
std::shared_ptr<Modules::UiKit::Rewards::Reward> CoinReward(int amount);
// The shop data's ad-reward and premium-slot amounts; 0 without shop data.
int ShopAdReward();
int ShopPremiumReward();
// Marks the content item received in the pool, then wears it with the given reason.
void ClaimContent(const std::string& id, const std::string& reason);
// CustomRewardsPool::ClearCachedRewards on the registered pool.
void ClearCachedRewards();

}  // namespace Sprocklet::Meta::ChestSettingsSupport
