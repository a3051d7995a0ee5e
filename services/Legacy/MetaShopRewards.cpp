/*
 * Pays out the two kinds of slot reward by passing them on to the shop or the currency service.
 */
#include "services/Legacy/MetaShopRewards.h"

#include "services/Shop/IShopService.h"

namespace Vexo::Services {

MetaShopInventoryItemReward::MetaShopInventoryItemReward(std::shared_ptr<IShopService> shopService,
                                                         std::shared_ptr<InventoryItem> item)
    : shopService(std::move(shopService)), item(std::move(item)) {}

bool MetaShopInventoryItemReward::TryAward() {
    return shopService->TryUnlockItem(item, true) != nullptr;
}

// Reports success without consulting the currency service, unlike the item reward, whose result
// depends on the shop.
bool MetaShopTicketsReward::TryAward() {
    currencyService->EarnMoney(Amount, "meta_shop", "meta_shop");
    return true;
}

}  // namespace Vexo::Services
