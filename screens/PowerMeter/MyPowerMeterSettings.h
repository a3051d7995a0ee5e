#pragma once
// The game's power-meter settings, built once with the flow graph. Each content slot draws from one
// item type picked at random and moved on while its list is fully received: the last slot from the
// premium lists, the others from the default lists. Coins come from the shop data; rewards are paid
// here ("power_meter").
#include <string>
#include <vector>

#include "meta/PowerMeter/PowerMeterSettings.h"

class MyPowerMeterSettings : public Modules::UiKit::PowerMeter::IPowerMeterSettings {
public:
    using RewardPtr = Modules::UiKit::PowerMeter::RewardPtr;

    static constexpr const char* PlacementName = "PowerMeterReward";
    static constexpr const char* PayReason = "power_meter";

    MyPowerMeterSettings();

    // The shop data's first-slot coins, built at each read.
    RewardPtr CurrencyReward() const override;
    ListsForSlot GetRewardPoolListsSlot() const override;
    RewardForSlot GetRewardForSlot() const override;
    std::function<void()> OnScreenHide() const override { return onScreenHide; }
    std::function<void(const RewardPtr&)> OnRewardGet() const override;
    std::function<int()> GetMoney() const override;
    std::string Placement() const override { return placement; }
    bool ShouldSkipReservedReward() const override { return true; }
    bool ShouldReserveReward() const override { return false; }

    // Some content item is not received yet.
    bool IsPowerMeterAvailable() const;
    bool IsSkipUnreceivedReward() const { return true; }

    // One reward-list id for the slot, from the engine's random generator.
    std::vector<std::string> GetRewardPoolList(int slotIndex) const;
    static RewardPtr GetCurrencuRewardForSlot(int slotIndex);
    static void OnRewardGot(const RewardPtr& reward);

    std::string moneyId = "money";
    std::vector<std::string> rewardLists{"DefaultPlumbers", "DefaultConnectors", "DefaultPets"};
    std::vector<std::string> premiumRewardLists{"PremiumPlumbers", "PremiumConnectors", "PremiumPets"};
    int itemsCount = 2;

private:
    std::function<void()> onScreenHide;
    std::string placement = PlacementName;
};
