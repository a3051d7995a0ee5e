/*
 * Registers the meta shop's asset, its fixed reward records and their two enums by name, and
 * answers lookups on them. The asset side maps a slot index to its authored cash or tickets range.
 * The fixed reward side turns a record into an inventory item, which serves both as the key for
 * finding the shop entry and as the payload of the generated reward, so a wrong item type throws
 * on either path.
 */
#include "services/Legacy/MetaShopData.h"

#include "engine/core/base/Exceptions.h"
#include "services/Legacy/MetaShopRewards.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(MetaShopRewardUnlockType) {
    r.Name("Vexo.Services.MetaShopRewardUnlockType")
        .Value("None", MetaShopRewardUnlockType::None)
        .Value("Tickets", MetaShopRewardUnlockType::Tickets)
        .Value("Ads", MetaShopRewardUnlockType::Ads);
}

ENGINE_REGISTER_TYPE(PipeSkinType) {
    r.Name("Vexo.Services.PipeSkinType").Value("None", PipeSkinType::None);
}

ENGINE_REGISTER_TYPE(MetaShopData) {
    r.Name("Vexo.Services.MetaShopData");
    r.Field("itemTypesOrder", &MetaShopData::itemTypesOrder)
        .Field("slot1", &MetaShopData::slot1)
        .Field("slot2", &MetaShopData::slot2)
        .Field("slot3", &MetaShopData::slot3)
        .Field("ticketsSlot1", &MetaShopData::ticketsSlot1)
        .Field("ticketsSlot2", &MetaShopData::ticketsSlot2)
        .Field("ticketsSlot3", &MetaShopData::ticketsSlot3);
}

ENGINE_REGISTER_TYPE(MetaShopFixedReward) {
    r.Name("Vexo.Services.MetaShopFixedReward");
    r.Field("inventoryItemType", &MetaShopFixedReward::inventoryItemType)
        .Field("cannonSkinType", &MetaShopFixedReward::cannonSkinType)
        .Field("unlockType", &MetaShopFixedReward::unlockType)
        .Field("price", &MetaShopFixedReward::price);
}

// The reference points into this asset, so it is good only as long as the asset lives.
const CashRangeRewardData& MetaShopData::GetCashRangeRewardData(int slotIndex) const {
    switch (slotIndex) {
        case 0:
            return slot1;
        case 1:
            return slot2;
        case 2:
            return slot3;
        default:
            throw engine::ArgumentOutOfRangeException("slotIndex");
    }
}

const CashRangeRewardData& MetaShopData::GetTicketsRangeRewardData(int slotIndex) const {
    switch (slotIndex) {
        case 0:
            return ticketsSlot1;
        case 1:
            return ticketsSlot2;
        case 2:
            return ticketsSlot3;
        default:
            throw engine::ArgumentOutOfRangeException("slotIndex");
    }
}

int MetaShopFixedReward::GetUnlockPrice() const {
    if (unlockType != MetaShopRewardUnlockType::Tickets)
        throw engine::InvalidOperationException("Only a tickets reward has an unlock price.");
    return price;
}

std::shared_ptr<InventoryItem> MetaShopFixedReward::CreateInventoryItem() const {
    if (inventoryItemType != InventoryItemType::Plumber)
        throw engine::InvalidOperationException("A fixed meta shop reward is a plumber item.");
    return std::make_shared<InventoryItem>(InventoryItemType::Plumber, cannonSkinType, false);
}

// Builds a temporary item to compare by Equals, then scans the shop entries. No match, two matches
// or one unlocked match give false; exactly one locked match gives true.
bool MetaShopFixedReward::CanBeGiven(IShopService& shopService) const {
    const auto item = CreateInventoryItem();
    const ShopItem* single = nullptr;
    for (const auto& entry : shopService.AllItems()) {
        // The premium test comes first, so a premium entry of the same skin neither counts as the
        // match nor makes a lone match ambiguous.
        if (entry->IsPremium || !entry->InventoryItem->Equals(*item)) continue;
        if (single) return false;  // not the single one
        single = entry.get();
    }
    return single && !single->IsUnlocked;
}

// Building the reward unlocks nothing; that waits for TryAward on the result. CanBeGiven is not
// asked here, so a caller that depends on it must ask first.
std::shared_ptr<IMetaShopReward> MetaShopFixedReward::GenerateReward(
    const std::shared_ptr<IShopService>& shopService) const {
    return std::make_shared<MetaShopInventoryItemReward>(shopService, CreateInventoryItem());
}

}  // namespace Vexo::Services
