/*
 * Holds the prize lists and weights that the chest classes draw from. ChestsData owns one settings
 * object for each kind of chest, and the const getters give references into it, valid as long as
 * that object lives. A default-constructed ChestsData has empty lists, which is what the chests
 * fall back to when they are given no data.
 */
#pragma once
// The chests' data asset ("Data/Chests/Data_Chests"): the nine-chest room's best-prize skin types,
// coin prizes and row weights, and the single chest's skin types and ticket prize.
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItemType.h"
#include "services/Rewards/CurrencyRewardItems.h"

namespace Vexo::Services {

using Sprocklet::Data::Shop::RewardItem::CoinsRewardItem;
using Sprocklet::Data::Shop::RewardItem::TicketsRewardItem;

class NineChestsSettings {
public:
    const std::vector<InventoryItemType>& BestPrizes() const { return bestPrizes; }
    const std::vector<CoinsRewardItem>& TopCommonPrizes() const { return topCommonPrizes; }
    const std::vector<CoinsRewardItem>& CommonPrizes() const { return commonPrizes; }
    // One weight per row of three chests.
    const std::vector<float>& ChanceWeights() const { return chanceWeights; }

    // The fields are public because the registration takes pointers to them from outside the
    // class; game code reads them through the const getters.
    std::vector<InventoryItemType> bestPrizes;
    std::vector<CoinsRewardItem> topCommonPrizes;
    std::vector<CoinsRewardItem> commonPrizes;
    std::vector<float> chanceWeights;
};

class SingleChestSettings {
public:
    const std::vector<InventoryItemType>& Rewards() const { return rewards; }
    const TicketsRewardItem& GetTicketsRewardItem() const { return ticketsRewardItem; }

    std::vector<InventoryItemType> rewards;
    TicketsRewardItem ticketsRewardItem;
};

class ChestsData {
public:
    static constexpr const char* ResourcePath = "Data/Chests/Data_Chests";

    const Vexo::Services::NineChestsSettings& NineChestsSettings() const { return nineChestsSettings; }
    const Vexo::Services::SingleChestSettings& SingleChestSettings() const { return singleChestSettings; }

    // The type is written in full because inside this class the plain name NineChestsSettings
    // means the getter above. The same holds for SingleChestSettings.
    Vexo::Services::NineChestsSettings nineChestsSettings;
    Vexo::Services::SingleChestSettings singleChestSettings;
};

ENGINE_DECLARE_TYPE(NineChestsSettings);
ENGINE_DECLARE_TYPE(SingleChestSettings);
ENGINE_DECLARE_TYPE(ChestsData);

}  // namespace Vexo::Services
