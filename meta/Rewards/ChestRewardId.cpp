/*
 * Maps a prize to a plain string without changing it: a currency reward of 50 gives "soft_50", and
 * a missing content database gives an empty string.
 */
#include "meta/Rewards/ChestRewardId.h"

#include "foundation/General/Services.h"

namespace Sprocklet::Meta {

std::string GetChestRewardId(const Modules::UiKit::Rewards::Reward& reward) {
    if (reward.Type == Modules::UiKit::Rewards::RewardType::Currency) return "soft_" + std::to_string(reward.Amount);
    auto database = Modules::General::Services::GetService<Modules::UiKit::IContentDatabase>();
    auto item = database ? database->Get(reward.Id) : nullptr;
    return item ? item->Id() : std::string();
}

}  // namespace Sprocklet::Meta
