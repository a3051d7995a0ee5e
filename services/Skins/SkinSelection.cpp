/*
 * Turns a content item id into a worn skin: looks the item up in the content database, reports the
 * selection as a lobby event, records it in the rewards pool and passes the parsed skin to the
 * matching setter. A missing database or item stops everything, while a missing pool only costs
 * the price and the record.
 */
#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/text/Unicode.h"
#include "foundation/General/Services.h"
#include "services/Common/EnumNames.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Rewards/IContentDatabase.h"
#include "services/Shop/ISkinContentItem.h"
#include "services/Skins/Skins.h"

namespace Vexo::Services {

namespace {

// On failure the caller skips its setter, so the starting skin it preset in `result` is not
// applied by mistake.
template <class E>
bool TrySetFromName(const std::string& skinName, E& result, const std::string& id) {
    if (TryParseEnum(skinName, result)) return true;
    engine::Log::Error("Skins: the content item \"" + id + "\" names no skin \"" + skinName + "\"; nothing selected.");
    return false;
}

}  // namespace

void Skins::SetSkinByRewardId(const std::string& id, const std::string& reason) {
    using Modules::General::Services;
    auto database = Services::GetService<Modules::UiKit::IContentDatabase>();
    auto item = database ? database->Get(id) : nullptr;
    auto skinItem = std::dynamic_pointer_cast<ISkinContentItem>(item);
    // The cast gives null for a null item too, so one check covers a missing database, an unknown
    // id and an item that is no skin.
    if (!skinItem) {
        engine::Log::Error("Skins: the content database has no skin item \"" + id + "\"; nothing selected.");
        return;
    }
    const std::string itemId = item->Id();
    // The unlock type, taken from whether the item is a default one, stands in for an empty
    // reason.
    const std::string why =
        reason.empty() ? engine::ToLowerInvariant(EnumName(GetSkinUnlockType(skinItem->IsDefault()))) : reason;
    auto pool = Services::GetService<Modules::UiKit::IRewardsPool>();
    if (!pool)
        engine::Log::Error("Skins: no rewards pool is registered; the selection of \"" + id + "\" is not recorded.");
    // Without a pool the event still goes out, with a price of 0.
    const int price = pool ? pool->GetSkinUnlockPrice(itemId) : 0;
    ServicesHub::Instance().GameEventService()->LobbyEvents().SelectSkin(
        itemId, engine::ToLowerInvariant(EnumName(skinItem->GetItemType())), why, price);

    const std::string& skinName = skinItem->SkinTypeName();
    switch (skinItem->GetItemType()) {
        case InventoryItemType::Pet: {
            if (pool) pool->SetSelectedItem("AllPets", id);
            PetType pet = StartingPet;
            if (TrySetFromName(skinName, pet, id)) SetPet(pet);
            break;
        }
        case InventoryItemType::Connector: {
            if (pool) pool->SetSelectedItem("AllConnectors", id);
            ConnectorType connector = StartingConnector;
            if (TrySetFromName(skinName, connector, id)) SetConnector(connector);
            break;
        }
        case InventoryItemType::Plumber: {
            if (pool) pool->SetSelectedItem("AllPlumbers", id);
            PlumberSkinType plumber = StartingPlumberSkin;
            if (TrySetFromName(skinName, plumber, id)) SetPlumberSkin(plumber);
            break;
        }
        default:
            break;
    }
}

}  // namespace Vexo::Services
