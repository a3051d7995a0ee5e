#pragma once
// A prize that a reward screen shows and pays: a currency amount, or a content item drawn from
// the rewards pool and looked up in the content database.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "meta/Rewards/RewardInfo.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Rewards/IContentDatabase.h"

namespace Modules::UiKit::Rewards {

enum class RewardType { Currency = 0, Content = 1 };

class Reward : public IReward {
public:
    // Null when the pool is missing or has nothing for the slot.
    static std::shared_ptr<Reward> CreateFromPool(const std::string& meta, const std::vector<std::string>& fromLists,
                                                  bool skipReserved, bool shouldReserve);
    // Null when no content database is registered or it does not hold the id.
    static std::shared_ptr<Reward> CreateFromRewardInfo(const RewardInfo& info);
    static std::shared_ptr<Reward> CreateFromContentItem(const IContentItem& item);
    static std::shared_ptr<Reward> CreateCurrencyReward(int amount, std::shared_ptr<engine::render::Sprite> icon);

    std::string Id;
    RewardType Type = RewardType::Currency;
    int Amount = 0;
    std::shared_ptr<engine::render::Sprite> Icon;
    std::shared_ptr<engine::render::Sprite> InactiveIcon;
    std::shared_ptr<engine::scene::SceneObject> PreviewObject;
    std::string DisplayName;
    bool IsPremium = false;

    const std::string& RewardId() const override { return Id; }
};

ENGINE_REGISTER_TYPE_INLINE(RewardType) {
    r.Name("Modules.UiKit.RewardType").Value("Currency", RewardType::Currency).Value("Content", RewardType::Content);
}

}  // namespace Modules::UiKit::Rewards
