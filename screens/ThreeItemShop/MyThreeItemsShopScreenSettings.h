#pragma once
// The game's three-item shop settings, built once with the flow graph and handed to the shop at every
// visit. Each visit moves one item type further (plumbers, connectors, pets), skipping a type whose
// default and premium lists are both received; the three slots draw from the slot-1, slot-2 and
// premium list of that type. The type is kept in the player data; opened offers are paid here.
#include <functional>
#include <string>
#include <vector>

#include "meta/ThreeItemShop/IThreeItemShopScreenSettings.h"

class MyThreeItemsShopScreenSettings : public Modules::UiKit::IThreeItemShopScreenSettings {
public:
    using RewardPtr = Modules::UiKit::IThreeItemShopScreenSettings::RewardPtr;
    using RewardInfo = Modules::UiKit::ThreeItemShopRewardInfo;

    static constexpr const char* PlacementName = "ThreeItemShopReward";
    static constexpr const char* PayReason = "three_item_shop";

    MyThreeItemsShopScreenSettings();

    std::vector<RewardInfo> RewardInfos() override;
    // The game root of the game manager; null (the scene root) without one.
    engine::scene::Transform* Root() override;
    bool CanUseAdsButtonAgainstInactive() const override { return canUseAdsButtonAgainstInactive; }
    std::function<std::vector<std::string>(int)> GetRewardsPoolListsSlot() override;
    std::function<RewardPtr(int)> GetRewardForSlot() override;
    std::function<int()> GetMoney() override;
    std::function<void(int, const std::string&)> SpendMoney() override;
    std::function<void(const RewardPtr&)> OnOpen() override;
    std::function<void()> OnClose() override { return onClose; }
    std::string Placement() const override { return placement; }
    bool ShouldSkipReservedReward() const override { return true; }
    bool ShouldReserveReward() const override { return false; }

    // Some content item is not received yet.
    bool IsShopAvailable() const;
    bool IsSkipUnreceivedReward() const { return true; }

    // One reward-list id for the slot; the first request of a visit picks and stores the item type.
    std::vector<std::string> GetRewardPoolList(int slotIndex);
    // Coins of the slot: first, second, else premium slot reward of the shop data.
    static RewardPtr GetCurrencuRewardForSlot(int slotIndex);
    // A content reward is marked received, worn and announced; coins are earned.
    static void UnlockItem(const RewardPtr& reward);

    int TypeIndex() const { return typeIndex; }
    int CurrentItemsCount() const { return currentItemsCount; }

    std::vector<std::string> rewardLists{"DefaultPlumbers", "DefaultConnectors", "DefaultPets"};
    std::vector<std::string> slot1RewardLists{"ShopPlumbers50", "ShopConnectors50", "ShopPets50"};
    std::vector<std::string> slot2RewardLists{"ShopPlumbers100", "ShopConnectors100", "ShopPets100"};
    std::vector<std::string> premiumRewardLists{"PremiumPlumbers", "PremiumConnectors", "PremiumPets"};
    std::vector<std::vector<std::string>> listBySlots{slot1RewardLists, slot2RewardLists, premiumRewardLists};
    int itemsCount = 3;

private:
    int currentItemsCount = 0;
    int typeIndex = 0;
    std::function<void()> onClose;
    std::string placement = PlacementName;
    bool canUseAdsButtonAgainstInactive = true;
};
