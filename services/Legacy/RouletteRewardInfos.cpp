/*
 * Registers the older roulette's reward kinds and info records with the type registry and
 * implements the queries the header leaves open. The base info throws on each query, so only a
 * derived info can answer. The cannon info turns its skin into a plumber inventory item and looks
 * for an equal item in the shop to decide whether the reward can still be given.
 */
#include "services/Legacy/RouletteRewardInfos.h"

#include "engine/core/base/Exceptions.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"

namespace Sprocklet::Roulette {

ENGINE_REGISTER_TYPE(RouletteRewardType) {
    using enum RouletteRewardType;
    r.Name("Sprocklet.Roulette.RouletteRewardType");
    r.Value("None", None).Value("Cannon", Cannon).Value("Grindable", Grindable).Value("Grinder", Grinder);
    r.Value("Target", Target).Value("Currency", Currency);
}

// The registered strings are separate from the C++ identifiers: renaming a member leaves the data
// names alone, while editing a string changes what authored records must contain.
ENGINE_REGISTER_TYPE(RouletteRewardInfo) {
    r.Name("Sprocklet.Roulette.RouletteRewardInfo").Base<Vexo::HelperClasses::PolymorphicObject>().Constructor<>();
    r.Field("WeightFromPack", &RouletteRewardInfo::WeightFromPack);
}

ENGINE_REGISTER_TYPE(CannonRouletteRewardInfo) {
    r.Name("Sprocklet.Roulette.CannonRouletteRewardInfo").Base<RouletteRewardInfo>().Constructor<>();
    r.Field("skinType", &CannonRouletteRewardInfo::skinType);
}

ENGINE_REGISTER_TYPE(CurrencyRouletteRewardInfo) {
    r.Name("Sprocklet.Roulette.CurrencyRouletteRewardInfo").Base<RouletteRewardInfo>().Constructor<>();
    r.Field("value", &CurrencyRouletteRewardInfo::value);
}

RouletteRewardType RouletteRewardInfo::Type() const {
    throw engine::NotImplementedException("The roulette reward info has no type.");
}

bool RouletteRewardInfo::IsAvailable() const {
    throw engine::NotImplementedException("The roulette reward info has no availability.");
}

std::shared_ptr<Vexo::Services::InventoryItem> RouletteRewardInfo::CreateInventoryItem() const {
    throw engine::NotImplementedException("The roulette reward info has no item.");
}

bool CannonRouletteRewardInfo::IsAvailable() const {
    const auto item = CreateInventoryItem();
    // Items are matched with Equals because the item built above is a new object, never the shop's
    // own pointer.
    for (const auto& entry :
         Vexo::Services::ServicesHub::Instance().ShopService()->GetItems(Vexo::Services::InventoryItemType::Plumber))
        if (entry->InventoryItem->Equals(*item)) return !entry->IsUnlocked;
    // A skin without a shop entry gives the same answer as one already unlocked.
    return false;
}

std::shared_ptr<Vexo::Services::InventoryItem> CannonRouletteRewardInfo::CreateInventoryItem() const {
    return std::make_shared<Vexo::Services::InventoryItem>(Vexo::Services::InventoryItemType::Plumber, skinType, false);
}

}  // namespace Sprocklet::Roulette
