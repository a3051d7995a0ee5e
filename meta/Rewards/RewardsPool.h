#pragma once
// The rewards pool data asset: authored reward lists and their gallery settings, and the saved
// state at "prize_pool.saved_data", read on first use and written whole on every change. Every
// operation is overridable and goes through the overridable slots, so a subclass's draw is used
// everywhere. Started by the start-up queue (order 700) and bound to the narrow pool contract.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/Rewards/IRewardsPool.h"
#include "meta/Rewards/RewardsPoolSavedData.h"

namespace Modules::General {
class IDataStateService;
}

namespace Modules::UiKit::Rewards {

class RewardsPool : public IRewardsPool {
public:
    static constexpr const char* DataMainLeaf = "prize_pool";
    static constexpr const char* SavedDataLeaf = "saved_data";
    static constexpr const char* SavedDataPath = "prize_pool.saved_data";

    // The pool bound in the global service registry, or null.
    static std::shared_ptr<IRewardsPool> Service();
    // The unlock price of the first list (in settings order) that holds the skin; 0 when none does.
    static int GetSkinUnlockPrice(IRewardsPool& pool, const std::string& skinId);

    const RewardLists& Rewards() const override;
    virtual void SetRewards(RewardLists value);
    const PoolSettingsMap& PoolsList() const override { return poolsSettings; }
    const std::vector<std::string>& InitiallyOpenedRewardsIds() const override;
    virtual void SetInitiallyOpenedRewardsIds(std::vector<std::string> value);

    std::vector<RewardInfo> GetReceivedRewards(const ListIds& fromLists) override;
    std::vector<std::optional<RewardInfo>> GetNextRewards(const ListIds& fromLists, bool dontReserve,
                                                          const std::vector<std::string>& metas) override;
    std::optional<RewardInfo> GetNextReward(const std::string& meta, const ListIds& fromLists, bool skipReserved,
                                            bool dontReserve) override;
    std::optional<RewardInfo> GetNextReward(const std::string& meta, const std::string& fromList, bool skipReserved,
                                            bool dontReserve) override;
    bool HasRewardFor(const std::string& meta, const std::string& fromList) override;
    void MarkAsReceived(const std::string& id) override;
    void MarkAsNotReceived(const std::string& id) override;
    void MarkAllAsNotReceived() override;
    bool IsReceived(const std::string& id) override;
    bool CanBeReceived(const RewardInfo& reward) override;
    void ReserveReward(const std::string& meta, const std::string& id) override;
    void UnreserveReward(const std::string& id) override;
    std::string GetSelectedItem(const std::string& meta) override;
    void SetSelectedItem(const std::string& meta, const std::string& id) override;
    void SetPoolFromAbTest(const RewardLists& abData) override;
    int GetSkinUnlockPrice(const std::string& skinId) final { return GetSkinUnlockPrice(*this, skinId); }

    // The saved state, read on first use (readable by screens and tests; changes go through the operations).
    virtual RewardsPoolSavedData& SavedData();

    // Authored data (the asset's fields).
    PoolSettingsMap poolsSettings;
    RewardLists rewards;
    std::vector<std::string> initiallyOpenedRewardsIds;

protected:
    virtual void SaveData();

    // The list, or KeyNotFoundException "List <id> not found in prizes pool.".
    const RewardList& FindList(const std::string& fromList) const;
    // Step 2 of a one-list draw: the slot's reservation, returned when it is to be drawn again;
    // otherwise it is turned into a skip (when asked) and released.
    std::optional<RewardInfo> TakeReservation(const std::string& meta, const RewardList& list, bool skipReserved);
    // Drawable and not reserved by another slot.
    bool IsFreeFor(const RewardInfo& entry, const std::string& meta);
    // When the list has skipped ids: clears one skip per entry, saves and answers true.
    bool UnskipList(const RewardList& list);

    std::optional<RewardLists> rewardsOverride;
    std::optional<std::vector<std::string>> initiallyOpenedRewardsIdsOverride;

private:
    std::shared_ptr<General::IDataStateService> dataStateService;
    std::shared_ptr<RewardsPoolSavedData> savedData;
    bool hasReportedNoDatabase = false;
};

ENGINE_DECLARE_TYPE(RewardsPool);

}  // namespace Modules::UiKit::Rewards
