#pragma once
// What the power-meter screen reads and pays through: the coin reward of the first slot, the lists
// the two content slots draw from, stand-by rewards when the pool runs short, the payment, the coin
// balance and what to tell when the screen hides. PowerMeterSettings is the plain settable form.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/Rewards/Reward.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"
#include "ui/FlowKit/IRewardedScreenSettings.h"

namespace Modules::UiKit::PowerMeter {

using RewardPtr = std::shared_ptr<Rewards::Reward>;

class IPowerMeterSettings : public virtual FlowKit::IAdvertisedScreenSettings,
                            public virtual FlowKit::IRewardedScreenSettings {
public:
    using ListsForSlot = std::function<std::vector<std::string>(int poolSlot)>;
    using RewardForSlot = std::function<RewardPtr(int meterSlot)>;

    virtual RewardPtr CurrencyReward() const = 0;
    // The lists of pool slot 0 ("power_meter_1") or 1 ("power_meter_2").
    virtual ListsForSlot GetRewardPoolListsSlot() const = 0;
    // The stand-by reward of meter slot 1 or 2.
    virtual RewardForSlot GetRewardForSlot() const = 0;
    virtual std::function<void()> OnScreenHide() const = 0;
    virtual std::function<void(const RewardPtr&)> OnRewardGet() const = 0;
    virtual std::function<int()> GetMoney() const = 0;
};

class PowerMeterSettings : public virtual IPowerMeterSettings {
public:
    static constexpr const char* RewardPlacement = "PowerMeterReward";

    RewardPtr CurrencyReward() const override { return currencyReward; }
    ListsForSlot GetRewardPoolListsSlot() const override { return getRewardPoolListsSlot; }
    RewardForSlot GetRewardForSlot() const override { return getRewardForSlot; }
    std::function<void()> OnScreenHide() const override { return onScreenHide; }
    std::function<void(const RewardPtr&)> OnRewardGet() const override { return onRewardGet; }
    std::function<int()> GetMoney() const override { return getMoney; }
    std::string Placement() const override { return RewardPlacement; }
    bool ShouldSkipReservedReward() const override { return shouldSkipReservedReward; }
    bool ShouldReserveReward() const override { return shouldReserveReward; }

    bool shouldReserveReward = true;
    bool shouldSkipReservedReward = false;
    RewardPtr currencyReward;
    ListsForSlot getRewardPoolListsSlot;
    RewardForSlot getRewardForSlot;
    std::function<void()> onScreenHide;
    std::function<void(const RewardPtr&)> onRewardGet;
    std::function<int()> getMoney;
};

ENGINE_REGISTER_TYPE_INLINE(IPowerMeterSettings) {
    r.Name("Modules.UiKit.IPowerMeterSettings")
        .AsInterface()
        .Interface<FlowKit::IAdvertisedScreenSettings>()
        .Interface<FlowKit::IRewardedScreenSettings>()
        .Interface<FlowKit::IScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(PowerMeterSettings) {
    r.Name("Modules.UiKit.PowerMeterSettings").Interface<IPowerMeterSettings>().Constructor<>();
}

}  // namespace Modules::UiKit::PowerMeter
