#pragma once
// Fills the older meta shop's slots: skins of one type from the reward rotation, coin prices from the
// slot ranges, tickets where no skin is left, and one free (ad) slot.
#include <memory>
#include <vector>

#include "engine/core/math/Random.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Legacy/MetaShopData.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

class MetaShopRewardsFactory {
public:
    using RewardItemPtr = std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>;

    struct SlotInfo {
        RewardItemPtr rewardItem;
        int price = 0;
        bool IsAds() const { return price <= 0; }
    };

    // The meta shop data comes from the data hub.
    MetaShopRewardsFactory(std::shared_ptr<IPrefsService> prefsService, std::shared_ptr<IShopService> shopService,
                           std::shared_ptr<ICurrencyService> currencyService,
                           engine::SeededRandom random = engine::SeededRandom());

    // "shop_generation_index": where the walk over the item types starts next.
    int GenerationIndex();
    // The next reward item of the type, or null when the rotation gives none or one already generated.
    RewardItemPtr GenerateRewardItem(InventoryItemType itemType, std::vector<RewardItemPtr>& generated);
    // At most three slots (one range each), filled from the last to the first.
    std::vector<SlotInfo> GenerateSlots(int slotsCount);

private:
    std::shared_ptr<IPrefsService> prefsService;
    std::shared_ptr<IShopService> shopService;
    std::shared_ptr<ICurrencyService> currencyService;
    std::shared_ptr<MetaShopData> data;
    engine::SeededRandom random;
};

}  // namespace Vexo::Services
