#pragma once
// What the chest room reads and pays through: the coin prizes, the lists its best prize is drawn from,
// where in the opening order that prize is paid, the balances, and the callbacks that pay a prize and
// close the room. ChestRoomSettings is the kit's plain record of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/Rewards/Reward.h"
#include "ui/FlowKit/IRewardedScreenSettings.h"

namespace Modules::UiKit {

class IChestRoomSettings : public virtual FlowKit::IRewardedScreenSettings {
public:
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    // The coin prizes; the room expects exactly 8, each with an icon.
    virtual std::vector<RewardPtr> CurrencyRewards() = 0;
    // Reward-list ids the best prize is drawn from.
    virtual std::vector<std::string> RewardsPoolLists() = 0;
    // 0-based position in the opening order at which the best prize is paid.
    virtual int BestPrizeOpenIndex() const = 0;
    // The best prize when the pool has nothing.
    virtual std::function<RewardPtr()> GetCurrencyForBestReward() = 0;
    virtual std::function<int()> GetMoney() = 0;
    virtual std::function<int()> GetKeys() = 0;
    // Adds keys; -1 spends one.
    virtual std::function<void(int)> AddKeys() = 0;
    // Pays a prize once its chest has opened; may be empty.
    virtual std::function<void(const RewardPtr&)> OnClaimedCallback() = 0;
    // Runs after the room has asked to be hidden; may be empty.
    virtual std::function<void()> OnScreenHide() = 0;
};

class ChestRoomSettings : public IChestRoomSettings {
public:
    std::vector<RewardPtr> CurrencyRewards() override { return currencyRewards; }
    std::vector<std::string> RewardsPoolLists() override { return rewardsPoolLists; }
    int BestPrizeOpenIndex() const override { return bestPrizeOpenIndex; }
    std::function<RewardPtr()> GetCurrencyForBestReward() override { return getCurrencyForBestReward; }
    std::function<int()> GetMoney() override { return getMoney; }
    std::function<int()> GetKeys() override { return getKeys; }
    std::function<void(int)> AddKeys() override { return addKeys; }
    std::function<void(const RewardPtr&)> OnClaimedCallback() override { return onClaimedCallback; }
    std::function<void()> OnScreenHide() override { return onScreenHide; }
    bool ShouldSkipReservedReward() const override { return shouldSkipReservedReward; }
    bool ShouldReserveReward() const override { return shouldReserveReward; }

    std::vector<RewardPtr> currencyRewards;
    std::vector<std::string> rewardsPoolLists;
    int bestPrizeOpenIndex = 0;
    std::function<RewardPtr()> getCurrencyForBestReward;
    std::function<int()> getMoney;
    std::function<int()> getKeys;
    std::function<void(int)> addKeys;
    std::function<void(const RewardPtr&)> onClaimedCallback;
    std::function<void()> onScreenHide;
    bool shouldSkipReservedReward = true;
    bool shouldReserveReward = true;
};

ENGINE_REGISTER_TYPE_INLINE(IChestRoomSettings) {
    r.Name("Modules.UiKit.IChestRoomSettings").AsInterface().Interface<FlowKit::IRewardedScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(ChestRoomSettings) {
    r.Name("Modules.UiKit.ChestRoomSettings").Interface<IChestRoomSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
