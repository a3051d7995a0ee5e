#pragma once
// What the three-item shop reads and pays through: one offer record per slot, where its 3D scene goes,
// the reward lists and coin offers per position, the balance, and the spend, open and close callbacks.
// ThreeItemShopScreenSettings is the kit's plain record of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "meta/ThreeItemShop/ThreeItemShopRewardInfo.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"
#include "ui/FlowKit/IRewardedScreenSettings.h"

namespace Modules::UiKit {

class IThreeItemShopScreenSettings : public virtual FlowKit::IAdvertisedScreenSettings,
                                     public virtual FlowKit::IRewardedScreenSettings {
public:
    using RewardPtr = std::shared_ptr<Rewards::Reward>;

    // One offer per slot with its base price; read once per start.
    virtual std::vector<ThreeItemShopRewardInfo> RewardInfos() = 0;
    // Parent of the shop scene; null places it at the scene root.
    virtual engine::scene::Transform* Root() = 0;
    virtual bool CanUseAdsButtonAgainstInactive() const = 0;
    // Reward-list ids of offer k (0 to 2).
    virtual std::function<std::vector<std::string>(int)> GetRewardsPoolListsSlot() = 0;
    // The coin offer used in place of content at position k.
    virtual std::function<RewardPtr(int)> GetRewardForSlot() = 0;
    virtual std::function<int()> GetMoney() = 0;
    // Spends coins for a bought offer: (price, reward id).
    virtual std::function<void(int, const std::string&)> SpendMoney() = 0;
    // Pays or unlocks an opened offer; may be empty.
    virtual std::function<void(const RewardPtr&)> OnOpen() = 0;
    // Runs after the screen has asked to be hidden; may be empty.
    virtual std::function<void()> OnClose() = 0;
};

class ThreeItemShopScreenSettings : public IThreeItemShopScreenSettings {
public:
    static constexpr const char* PlacementName = "ThreeItemShopReward";

    std::string Placement() const override { return PlacementName; }
    std::vector<ThreeItemShopRewardInfo> RewardInfos() override { return rewardInfos; }
    engine::scene::Transform* Root() override { return root.Get(); }
    bool CanUseAdsButtonAgainstInactive() const override { return canUseAdsButtonAgainstInactive; }
    std::function<std::vector<std::string>(int)> GetRewardsPoolListsSlot() override { return getRewardsPoolListsSlot; }
    std::function<RewardPtr(int)> GetRewardForSlot() override { return getRewardForSlot; }
    std::function<int()> GetMoney() override { return getMoney; }
    std::function<void(int, const std::string&)> SpendMoney() override { return spendMoney; }
    std::function<void(const RewardPtr&)> OnOpen() override { return onOpen; }
    std::function<void()> OnClose() override { return onClose; }
    bool ShouldSkipReservedReward() const override { return shouldSkipReservedReward; }
    bool ShouldReserveReward() const override { return shouldReserveReward; }

    std::vector<ThreeItemShopRewardInfo> rewardInfos;
    engine::Ref<engine::scene::Transform> root;
    bool canUseAdsButtonAgainstInactive = false;
    std::function<std::vector<std::string>(int)> getRewardsPoolListsSlot;
    std::function<RewardPtr(int)> getRewardForSlot;
    std::function<int()> getMoney;
    std::function<void(int, const std::string&)> spendMoney;
    std::function<void(const RewardPtr&)> onOpen;
    std::function<void()> onClose;
    bool shouldSkipReservedReward = true;
    bool shouldReserveReward = true;
};

ENGINE_REGISTER_TYPE_INLINE(IThreeItemShopScreenSettings) {
    r.Name("Modules.UiKit.IThreeItemShopScreenSettings")
        .AsInterface()
        .Interface<FlowKit::IAdvertisedScreenSettings>()
        .Interface<FlowKit::IRewardedScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(ThreeItemShopScreenSettings) {
    r.Name("Modules.UiKit.ThreeItemShopScreenSettings").Interface<IThreeItemShopScreenSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
