/*
 * Supplies the shop with prices, reward lists and callbacks for money and payment.
 * GetRewardPoolList holds the state: it counts requests in currentItemsCount and picks a new item
 * type at the start of each group of itemsCount requests. It therefore relies on being asked once
 * per slot on each visit. When it returns no list, GetCurrencuRewardForSlot gives the coin reward
 * for that slot.
 */
#include "screens/ThreeItemShop/MyThreeItemsShopScreenSettings.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "level/Game/GameManager.h"
#include "meta/Chests/ChestSettingsSupport.h"
#include "meta/Rewards/RewardsPool.h"
#include "screens/ThreeItemShop/MetaRewardLists.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopData.h"

namespace {
std::shared_ptr<Vexo::Services::ICurrencyService> Currency() {
    return Vexo::Services::ServicesHub::Instance().CurrencyService();
}
}  // namespace

MyThreeItemsShopScreenSettings::MyThreeItemsShopScreenSettings()
    : onClose([] { Sprocklet::Meta::ChestSettingsSupport::ClearCachedRewards(); }) {}

std::vector<MyThreeItemsShopScreenSettings::RewardInfo> MyThreeItemsShopScreenSettings::RewardInfos() {
    auto shop = MetaRewardLists::Shop();
    const int first = shop ? shop->ShopBuyFirstSlotPrice() : 0;
    const int second = shop ? shop->ShopBuySecondSlotPrice() : 0;
    std::vector<RewardInfo> infos(static_cast<std::size_t>(std::max(itemsCount, 0)));
    // Only index 1 takes the second price. With prices 100 and 200, three slots get 100, 200 and
    // 100. A negative itemsCount gives an empty vector.
    for (std::size_t i = 0; i < infos.size(); ++i) infos[i].price = i == 1 ? second : first;
    return infos;
}

engine::scene::Transform* MyThreeItemsShopScreenSettings::Root() {
    auto* manager = Sprocklet::Game::GameManager::InstanceIfExist();
    return manager ? manager->GameRoot() : nullptr;
}

std::function<std::vector<std::string>(int)> MyThreeItemsShopScreenSettings::GetRewardsPoolListsSlot() {
    // Captures this, so the settings object has to outlive the returned function. The money and
    // payment callbacks below capture nothing.
    return [this](int slot) { return GetRewardPoolList(slot); };
}

std::function<MyThreeItemsShopScreenSettings::RewardPtr(int)> MyThreeItemsShopScreenSettings::GetRewardForSlot() {
    return [](int slot) { return GetCurrencuRewardForSlot(slot); };
}

std::function<int()> MyThreeItemsShopScreenSettings::GetMoney() {
    return [] {
        auto currency = Currency();
        return currency ? currency->GetMoney() : 0;
    };
}

std::function<void(int, const std::string&)> MyThreeItemsShopScreenSettings::SpendMoney() {
    return [](int amount, const std::string& itemId) {
        // Without a currency service nothing is spent, and GetMoney above reports 0.
        if (auto currency = Currency()) currency->SpendMoney(amount, itemId);
    };
}

std::function<void(const MyThreeItemsShopScreenSettings::RewardPtr&)> MyThreeItemsShopScreenSettings::OnOpen() {
    return [](const RewardPtr& reward) { UnlockItem(reward); };
}

bool MyThreeItemsShopScreenSettings::IsShopAvailable() const {
    return !MetaRewardLists::IsAllContentReceived();
}

std::vector<std::string> MyThreeItemsShopScreenSettings::GetRewardPoolList(int slotIndex) {
    const int types = static_cast<int>(rewardLists.size());
    auto playerData = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    // With itemsCount 3 this holds at counts 0, 3 and 6, so the other two requests of a visit
    // reuse the type chosen by the first. The test for a positive itemsCount comes first to avoid
    // a modulo by zero.
    if (itemsCount > 0 && currentItemsCount % itemsCount == 0 && types > 0) {
        const int stored = playerData ? playerData->ThreeItemsShopType() : 0;
        // The second modulo keeps the index in range for a negative stored value. With 3 types,
        // stored 2 gives 0, and stored -5 gives -4 % 3 = -1, then 2.
        typeIndex = ((stored + 1) % types + types) % types;
        auto exhausted = [this](int type) {
            const auto at = static_cast<std::size_t>(type);
            // A type with no premium list at its index never counts as exhausted, and the bounds
            // test guards the access to premiumRewardLists.
            return at < premiumRewardLists.size() && MetaRewardLists::IsListFullyReceived(rewardLists[at]) &&
                   MetaRewardLists::IsListFullyReceived(premiumRewardLists[at]);
        };
        // Takes at most one step per type. If all three are exhausted, a start at 1 goes through 2
        // and 0 and ends at 1 again, so a type is still chosen.
        for (int tries = 0; tries < types && exhausted(typeIndex); ++tries) typeIndex = (typeIndex + 1) % types;
    }
    ++currentItemsCount;
    // Written on every request, but the value changes only with the first one of a group, so
    // repeated writes do not advance the type.
    if (playerData) playerData->SetThreeItemsShopType(typeIndex);
    if (slotIndex < 0 || slotIndex >= static_cast<int>(listBySlots.size())) {
        engine::Log::Error("Three-item shop settings: no reward lists for slot " + std::to_string(slotIndex) + ".");
        return {};
    }
    // listBySlots holds copies of the slot lists made at construction; a later change to
    // slot1RewardLists, for example, does not show here.
    const auto& lists = listBySlots[static_cast<std::size_t>(slotIndex)];
    if (typeIndex >= static_cast<int>(lists.size())) return {};
    const std::string& list = lists[static_cast<std::size_t>(typeIndex)];
    // The pool throws on a list it does not hold; the slot then offers coins instead.
    auto pool = Modules::UiKit::Rewards::RewardsPool::Service();
    if (pool && !pool->Rewards().ContainsKey(list)) {
        engine::Log::Error("Three-item shop settings: the rewards pool has no list '" + list + "'; slot " +
                           std::to_string(slotIndex) + " offers coins.");
        return {};
    }
    return {list};
}

MyThreeItemsShopScreenSettings::RewardPtr MyThreeItemsShopScreenSettings::GetCurrencuRewardForSlot(int slotIndex) {
    auto shop = MetaRewardLists::Shop();
    // Gives a reward of 0 coins instead of null, so the caller still gets a reward object.
    if (!shop) return MetaRewardLists::CoinReward(0);
    const int amount = slotIndex == 0   ? shop->ShopFirstSlot()
                       : slotIndex == 1 ? shop->ShopSecondSlot()
                                        : shop->ShopPremiumReward();
    return MetaRewardLists::CoinReward(amount);
}

void MyThreeItemsShopScreenSettings::UnlockItem(const RewardPtr& reward) {
    MetaRewardLists::PayReward(reward, PayReason);
}
