/*
 * Registers the fields of the shop data under their content names and turns the resource paths
 * listed for a skin type into loaded reward assets, in the listed order.
 */
#include "services/Shop/ShopData.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "services/Common/EnumNames.h"
#include "services/Rewards/CurrencyRewardItems.h"
#include "services/Rewards/SkinRewardItemAssets.h"

namespace Vexo::Services {

using Sprocklet::Data::Shop::RewardItem::IRewardItem;

ENGINE_REGISTER_TYPE(ShopData) {
    r.Name("Vexo.Services.ShopData");
    r.Field("rewardItems", &ShopData::rewardItems)
        .Field("adReward", &ShopData::adReward)
        .Field("giftProgressSequence", &ShopData::giftProgressSequence)
        .Field("initCoinsCount", &ShopData::initCoinsCount)
        .Field("coinsIcon", &ShopData::coinsIcon)
        .Field("firstSlotReward", &ShopData::firstSlotReward)
        .Field("secondSlotReward", &ShopData::secondSlotReward)
        .Field("premiumSlotReward", &ShopData::premiumSlotReward)
        .Field("firstSlotBuyPrice", &ShopData::firstSlotBuyPrice)
        .Field("secondSlotBuyPrice", &ShopData::secondSlotBuyPrice)
        .Field("firstSlot", &ShopData::firstSlot)
        .Field("secondSlot", &ShopData::secondSlot)
        .Field("premiumSlot", &ShopData::premiumSlot)
        .Field("rewardDaily", &ShopData::rewardDaily);
}

RewardItemList ShopData::GetRewardItems(InventoryItemType inventoryItemType) const {
    // Content names the reward classes by string only: make sure they are registered.
    using namespace Sprocklet::Data::Shop::RewardItem;
    // A function-local static, so the registration runs once, on the first call, and before the
    // first Load below. The comma expression discards whatever EnsureRegistered returns and stores
    // true.
    static const bool registered =
        (engine::TypeRegistry::EnsureRegistered<PlumberSkinRewardItemAsset, ConnectorRewardItemAsset,
                                                PetRewardItemAsset, CoinsRewardItem, TicketsRewardItem>(),
         true);
    (void)registered;
    std::vector<std::string> paths;
    if (!rewardItems.TryGetValue(inventoryItemType, paths)) {
        engine::Log::Error("ShopData: no reward items are listed for " + EnumName(inventoryItemType) + ".");
        return {};
    }
    // One element per path, nulls included, so positions in the result match positions in the
    // data: three paths with a missing second asset give {a, null, c}. Dropping the nulls here
    // would shift the later positions; callers have to test each element instead.
    RewardItemList items;
    items.reserve(paths.size());
    for (const std::string& path : paths) {
        // The content cache logs a missing or mistyped asset once.
        items.push_back(engine::content::ContentManager::Load<IRewardItem>(path));
    }
    return items;
}

}  // namespace Vexo::Services
