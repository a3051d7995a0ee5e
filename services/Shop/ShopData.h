#pragma once
// The shop's data asset ("Data/Shop/Data_Shop"): the reward assets of each skin type by resource
// path, in catalogue order, and the shop's coin numbers and icon.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "services/Inventory/InventoryItemType.h"
#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

using RewardItemList = std::vector<std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>>;

class ShopData {
public:
    static constexpr const char* ResourcePath = "Data/Shop/Data_Shop";

    // Loads, in order, the reward asset at each path of the type (loaded anew on every call). A path
    // that loads nothing, or not a reward item, gives a null element (logged by the content cache); a type the
    // data does not list gives an empty list with an error log.
    RewardItemList GetRewardItems(InventoryItemType inventoryItemType) const;

    int AdReward() const { return adReward; }
    int ShopFirstSlot() const { return firstSlotReward; }
    int ShopSecondSlot() const { return secondSlotReward; }
    int ShopPremiumReward() const { return premiumSlotReward; }
    int ShopBuyFirstSlotPrice() const { return firstSlotBuyPrice; }
    int ShopBuySecondSlotPrice() const { return secondSlotBuyPrice; }
    int PowermeterFirstSlot() const { return firstSlot; }
    int PowermeterSecondSlot() const { return secondSlot; }
    int PowermeterPremiumSlot() const { return premiumSlot; }
    int RewardDaily() const { return rewardDaily; }
    const std::vector<int>& GiftProgressSequnce() const { return giftProgressSequence; }
    int InitCoinsCount() const { return initCoinsCount; }
    const std::shared_ptr<engine::render::Sprite>& CoinsIcon() const { return coinsIcon; }

    engine::content::SerializedDictionary<InventoryItemType, std::vector<std::string>> rewardItems;
    int adReward = 0;
    std::vector<int> giftProgressSequence;
    int initCoinsCount = 0;
    std::shared_ptr<engine::render::Sprite> coinsIcon;
    int firstSlotReward = 0;
    int secondSlotReward = 0;
    int premiumSlotReward = 0;
    int firstSlotBuyPrice = 0;
    int secondSlotBuyPrice = 0;
    int firstSlot = 0;
    int secondSlot = 0;
    int premiumSlot = 0;
    int rewardDaily = 0;
};

ENGINE_DECLARE_TYPE(ShopData);

}  // namespace Vexo::Services
