/*
 * Supplies the power meter with rewards, coin amounts and availability, drawn from the shop data,
 * the currency service and the reward lists. Several getters return callables that run later. The
 * one from GetRewardPoolListsSlot captures this, so the settings must outlive it; the others
 * capture nothing. A missing shop or currency service gives zero coins.
 */
#include "screens/PowerMeter/MyPowerMeterSettings.h"

#include "engine/core/math/Random.h"
#include "meta/Chests/ChestSettingsSupport.h"
#include "screens/ThreeItemShop/MetaRewardLists.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopData.h"

MyPowerMeterSettings::MyPowerMeterSettings()
    : onScreenHide([] { Sprocklet::Meta::ChestSettingsSupport::ClearCachedRewards(); }) {}

MyPowerMeterSettings::RewardPtr MyPowerMeterSettings::CurrencyReward() const {
    auto shop = MetaRewardLists::Shop();
    return MetaRewardLists::CoinReward(shop ? shop->PowermeterFirstSlot() : 0);
}

MyPowerMeterSettings::ListsForSlot MyPowerMeterSettings::GetRewardPoolListsSlot() const {
    return [this](int slot) { return GetRewardPoolList(slot); };
}

MyPowerMeterSettings::RewardForSlot MyPowerMeterSettings::GetRewardForSlot() const {
    return [](int slot) { return GetCurrencuRewardForSlot(slot); };
}

std::function<void(const MyPowerMeterSettings::RewardPtr&)> MyPowerMeterSettings::OnRewardGet() const {
    return [](const RewardPtr& reward) { OnRewardGot(reward); };
}

// The balance is read when the callable runs, not when it is handed out.
std::function<int()> MyPowerMeterSettings::GetMoney() const {
    return [] {
        auto currency = Vexo::Services::ServicesHub::Instance().CurrencyService();
        return currency ? currency->GetMoney() : 0;
    };
}

bool MyPowerMeterSettings::IsPowerMeterAvailable() const {
    return !MetaRewardLists::IsAllContentReceived();
}

std::vector<std::string> MyPowerMeterSettings::GetRewardPoolList(int slotIndex) const {
    const auto& lists = slotIndex + 1 == itemsCount ? premiumRewardLists : rewardLists;
    const int count = static_cast<int>(lists.size());
    if (count == 0) return {};
    int at = engine::Random::Range(0, count);
    // Steps forward from the random start, wrapping round: with three lists and a start at 2 the
    // order is 2, 0, 1. The cap on tries ends the loop when all are received; by then the index is
    // back at its start, and that list is returned anyway.
    for (int tries = 0; tries < count && MetaRewardLists::IsListFullyReceived(lists[static_cast<std::size_t>(at)]);
         ++tries)
        at = (at + 1) % count;
    return {lists[static_cast<std::size_t>(at)]};
}

// Slots 0 and 1 have their own amounts; any other index gets the premium one.
MyPowerMeterSettings::RewardPtr MyPowerMeterSettings::GetCurrencuRewardForSlot(int slotIndex) {
    auto shop = MetaRewardLists::Shop();
    if (!shop) return MetaRewardLists::CoinReward(0);
    const int amount = slotIndex == 0   ? shop->PowermeterFirstSlot()
                       : slotIndex == 1 ? shop->PowermeterSecondSlot()
                                        : shop->PowermeterPremiumSlot();
    return MetaRewardLists::CoinReward(amount);
}

void MyPowerMeterSettings::OnRewardGot(const RewardPtr& reward) {
    MetaRewardLists::PayReward(reward, PayReason);
}
