#pragma once
// The rewards pool as the reward screens use it: draws content items for named consumer slots
// ("chest_room", "roulette_0", ...) from named reward lists, and keeps reservations, skips, owned
// and selected items. It extends the narrow pool contract the game services hold; the pool is
// registered in the global service registry under that narrow contract.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "meta/Rewards/PoolSettings.h"
#include "meta/Rewards/RewardInfo.h"
#include "services/Interfaces/IRewardsPool.h"

namespace Modules::UiKit::Rewards {

using RewardList = std::vector<RewardInfo>;
using RewardLists = engine::content::SerializedDictionary<std::string, RewardList>;
using PoolSettingsMap = engine::content::SerializedDictionary<std::string, PoolSettings>;
using ListIds = std::vector<std::string>;

class IRewardsPool : public ::Modules::UiKit::IRewardsPool {
public:
    virtual const RewardLists& Rewards() const = 0;
    virtual const PoolSettingsMap& PoolsList() const = 0;
    virtual const std::vector<std::string>& InitiallyOpenedRewardsIds() const = 0;
    virtual std::vector<RewardInfo> GetReceivedRewards(const ListIds& fromLists) = 0;
    // Empty for no slots or no lists; else one element per slot.
    virtual std::vector<std::optional<RewardInfo>> GetNextRewards(const ListIds& fromLists, bool dontReserve,
                                                                  const std::vector<std::string>& metas) = 0;
    // The multi-list draw.
    virtual std::optional<RewardInfo> GetNextReward(const std::string& meta, const ListIds& fromLists,
                                                    bool skipReserved, bool dontReserve) = 0;
    // The one-list draw; KeyNotFoundException for a list the pool does not hold.
    virtual std::optional<RewardInfo> GetNextReward(const std::string& meta, const std::string& fromList,
                                                    bool skipReserved, bool dontReserve) = 0;
    virtual bool HasRewardFor(const std::string& meta, const std::string& fromList) = 0;
    virtual bool IsReceived(const std::string& id) = 0;
    virtual bool CanBeReceived(const RewardInfo& reward) = 0;
    virtual void MarkAsReceived(const std::string& id) = 0;
    virtual void MarkAsNotReceived(const std::string& id) = 0;
    virtual void MarkAllAsNotReceived() = 0;
    virtual void ReserveReward(const std::string& meta, const std::string& id) = 0;
    virtual void UnreserveReward(const std::string& id) = 0;
    // The selected id of the key, or empty.
    virtual std::string GetSelectedItem(const std::string& meta) = 0;
    virtual void SetPoolFromAbTest(const RewardLists& abData) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRewardsPool) {
    r.Name("Modules.UiKit.Rewards.IRewardsPool").AsInterface().Interface<::Modules::UiKit::IRewardsPool>();
}

}  // namespace Modules::UiKit::Rewards
