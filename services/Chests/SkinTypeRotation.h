#pragma once
// The rotation the best prize and the single chest share: from the stored start, ask each listed
// skin type in turn for its next reward item; the index after the last type asked is stored.
#include <memory>
#include <string>
#include <vector>

#include "services/Inventory/InventoryItemType.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

class IShopService;

// Null when no type gives an item, or the list is empty (with an error log naming `what`).
std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> NextFromSkinTypes(
    const std::vector<InventoryItemType>& types, IPrefsService& prefs, const std::string& indexKey,
    IShopService& shopService, const char* what);

}  // namespace Vexo::Services
