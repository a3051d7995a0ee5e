/*
 * Walks a list of skin types from a saved position until the shop offers a reward.
 */
#include "services/Chests/SkinTypeRotation.h"

#include "engine/core/base/Log.h"
#include "services/Rewards/RewardItemsController.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Services {

std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> NextFromSkinTypes(
    const std::vector<InventoryItemType>& types, IPrefsService& prefs, const std::string& indexKey,
    IShopService& shopService, const char* what) {
    const int n = static_cast<int>(types.size());
    if (n == 0) {
        engine::Log::Error(std::string(what) + ": no skin types are listed; nothing to give.");
        return nullptr;
    }
    // Wraps a stored index that is negative or beyond a shortened list: with n = 3, -1 becomes 2
    // and 7 becomes 1.
    const int start = (prefs.GetInt(indexKey, 0) % n + n) % n;
    std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> item;
    int index = start;
    for (int i = 0; i < n && !item; ++i) {
        index = (start + i) % n;
        item = shopService.RewardItemsController().GetNextRewardItem(types[index]);
    }
    // With n = 3 and start 2, an item from type 0 stores 1. If none has one, start is stored
    // again.
    prefs.SetInt(indexKey, (index + 1) % n);
    return item;
}

}  // namespace Vexo::Services
