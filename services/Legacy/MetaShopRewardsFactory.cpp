/*
 * Builds the slot list in two passes, both from the last slot to the first. The first pass finds a
 * skin type that still gives an item, fills the slots with that type or with tickets, and draws
 * prices; the second makes one skin slot free. The place in the type order is kept in the prefs,
 * so successive generations move through the types.
 */
#include "services/Legacy/MetaShopRewardsFactory.h"

#include <algorithm>

#include "services/DataHub/DataHub.h"
#include "services/Prefs/PrefsKeys.h"
#include "services/Rewards/CurrencyRewardItems.h"
#include "services/Rewards/RewardItemsController.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Services {

using Sprocklet::Data::Shop::RewardItem::TicketsRewardItem;
using Vexo::Constants::PrefsKeys;

MetaShopRewardsFactory::MetaShopRewardsFactory(std::shared_ptr<IPrefsService> prefsService,
                                               std::shared_ptr<IShopService> shopService,
                                               std::shared_ptr<ICurrencyService> currencyService,
                                               engine::SeededRandom random)
    : prefsService(std::move(prefsService)),
      shopService(std::move(shopService)),
      currencyService(std::move(currencyService)),
      data(Sprocklet::Data::DataHub::Instance()->MetaShop<MetaShopData>()),
      random(random) {
    // The default asset has an empty type order, so all slots become tickets, drawn from the
    // default range of 100 to 300 in steps of 10.
    if (!data) data = std::make_shared<MetaShopData>();
}

int MetaShopRewardsFactory::GenerationIndex() {
    return prefsService->GetInt(PrefsKeys::ShopGenerationIndex, 0);
}

MetaShopRewardsFactory::RewardItemPtr MetaShopRewardsFactory::GenerateRewardItem(
    InventoryItemType itemType, std::vector<RewardItemPtr>& generated) {
    RewardItemPtr item = shopService->RewardItemsController().GetNextRewardItem(itemType);
    // Compares pointers, so a repeat means the very same item object. The caller answers null with
    // another type or with tickets.
    if (!item || std::find(generated.begin(), generated.end(), item) != generated.end()) return nullptr;
    generated.push_back(item);
    return item;
}

std::vector<MetaShopRewardsFactory::SlotInfo> MetaShopRewardsFactory::GenerateSlots(int slotsCount) {
    // A negative count gives an empty list and skips both loops. A count above three reaches index
    // 3, where the range getters throw.
    std::vector<SlotInfo> slots(static_cast<size_t>(std::max(slotsCount, 0)));
    std::vector<RewardItemPtr> generated;
    const auto& order = data->ItemTypesOrder();
    const int n = static_cast<int>(order.size());
    InventoryItemType type = InventoryItemType::None;
    bool hasType = false;
    for (int i = slotsCount - 1; i >= 0; --i) {
        SlotInfo& slot = slots[static_cast<size_t>(i)];
        if (i == slotsCount - 1 && n > 0) {
            // The last slot picks the type: the first one, from the stored start, that gives an item.
            const int start = (GenerationIndex() % n + n) % n;
            // With three types and a stored 1 the walk asks 1, 2, 0. A stored -1 starts at 2,
            // because adding n lifts the negative remainder into range.
            for (int step = 0; step < n && !slot.rewardItem; ++step) {
                const int at = (start + step) % n;
                slot.rewardItem = GenerateRewardItem(order[static_cast<size_t>(at)], generated);
                if (slot.rewardItem) {
                    type = order[static_cast<size_t>(at)];
                    hasType = true;
                    // Saved only on success: a find at 2 of three types stores 0, while a walk
                    // that finds nothing leaves the old start.
                    prefsService->SetInt(PrefsKeys::ShopGenerationIndex, (at + 1) % n);
                }
            }
        } else if (hasType) {
            // No other type is tried here; if this one has run out, the slot falls through to
            // tickets.
            slot.rewardItem = GenerateRewardItem(type, generated);
        }
        if (slot.rewardItem) {
            slot.price = data->GetCashRangeRewardData(i).Generate(random);
        } else {
            slot.rewardItem = std::make_shared<TicketsRewardItem>(data->GetTicketsRangeRewardData(i).Generate(random));
            slot.price = 0;
        }
    }
    // From the last slot on: the first skin slot is free (an ad slot), later free skin slots get a price.
    bool freeGiven = false;
    // Prices 120, 0, 200 in three skin slots become 120, a fresh draw from slot 1's range, and 0.
    for (int i = slotsCount - 1; i >= 0; --i) {
        SlotInfo& slot = slots[static_cast<size_t>(i)];
        if (Sprocklet::Data::Shop::RewardItem::RewardItemExtension::IsTicketsReward(slot.rewardItem.get())) continue;
        if (!freeGiven) {
            slot.price = 0;
            freeGiven = true;
        } else if (slot.price <= 0) {
            slot.price = data->GetCashRangeRewardData(i).Generate(random);
        }
    }
    return slots;
}

}  // namespace Vexo::Services
