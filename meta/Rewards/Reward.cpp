/*
 * Builds rewards from a pool draw, a content item or a currency amount. A pool draw passes through
 * three steps: the pool picks an id, the content database turns it into an item, and the item's
 * display data fills a new Reward. Finding nothing in either of the first two steps comes out as a
 * null pointer.
 */
#include "meta/Rewards/Reward.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "meta/Rewards/RewardsPool.h"
#include "services/Rewards/IContentDatabase.h"

namespace Modules::UiKit::Rewards {

std::shared_ptr<Reward> Reward::CreateFromPool(const std::string& meta, const std::vector<std::string>& fromLists,
                                               bool skipReserved, bool shouldReserve) {
    auto pool = RewardsPool::Service();
    if (!pool) {
        engine::Log::Error("Reward: no rewards pool is registered; nothing is drawn for \"" + meta + "\".");
        return nullptr;
    }
    // The pool's flag has the opposite sense, hence the negation; a reservation made here stays
    // even if the lookup below returns null.
    auto info = pool->GetNextReward(meta, fromLists, skipReserved, !shouldReserve);
    return info ? CreateFromRewardInfo(*info) : nullptr;
}

std::shared_ptr<Reward> Reward::CreateFromRewardInfo(const RewardInfo& info) {
    auto database = General::Services::GetService<IContentDatabase>();
    if (!database) return nullptr;
    auto item = database->Get(info.Id());
    return item ? CreateFromContentItem(*item) : nullptr;
}

std::shared_ptr<Reward> Reward::CreateFromContentItem(const IContentItem& item) {
    auto reward = std::make_shared<Reward>();
    reward->Id = item.Id();
    reward->Type = RewardType::Content;
    reward->IsPremium = item.IsPremium();
    reward->DisplayName = item.DisplayName();
    reward->Icon = item.GetIcon();
    reward->InactiveIcon = item.GetInactiveIcon();
    reward->PreviewObject = item.GetPreviewObject();
    return reward;
}

std::shared_ptr<Reward> Reward::CreateCurrencyReward(int amount, std::shared_ptr<engine::render::Sprite> icon) {
    auto reward = std::make_shared<Reward>();
    // Id stays empty for currency, so GetChestRewardId names such a prize by its amount.
    reward->Type = RewardType::Currency;
    reward->Amount = amount;
    reward->Icon = std::move(icon);
    return reward;
}

}  // namespace Modules::UiKit::Rewards
