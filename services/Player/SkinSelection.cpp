/*
 * Turns a content item id into the worn skin. The item is looked up and its skin name parsed into
 * the enumeration of its kind; then the choice is announced to the lobby events, recorded in the
 * rewards pool and finally stored through the Skins setters. Failed lookups and names return
 * before the first of these effects.
 */
#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/text/Unicode.h"
#include "foundation/General/Services.h"
#include "services/Common/EnumNames.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Player/Skins.h"
#include "services/Rewards/IContentDatabase.h"
#include "services/Shop/ISkinContentItem.h"

namespace Vexo::Services {

namespace {

// Stricter than the read in Skins.cpp, which accepts whatever parses: here the value must also be
// a named one before it can be selected.
template <class E>
bool TryParseSkin(const std::string& skinName, E& result, const std::string& id) {
    if (TryParseEnum(skinName, result) && IsNamedEnumValue(result)) return true;
    engine::Log::Error("Skins: the content item \"" + id + "\" names no skin \"" + skinName + "\"; nothing selected.");
    return false;
}

}  // namespace

void Skins::SetSkinByRewardId(const std::string& id, const std::string& reason) {
    using Modules::General::Services;
    auto database = Services::GetService<Modules::UiKit::IContentDatabase>();
    auto item = database ? database->Get(id) : nullptr;
    // Casting a null pointer gives null, so the one check below covers a missing database, an
    // unknown id and an item that is not a skin.
    auto skinItem = std::dynamic_pointer_cast<ISkinContentItem>(item);
    if (!skinItem) {
        engine::Log::Error("Skins: the content database has no skin item \"" + id + "\"; nothing selected.");
        return;
    }
    const std::string itemId = item->Id();
    const InventoryItemType itemType = skinItem->GetItemType();

    // The name is parsed before anything is told: a bad name must leave the pool, the store and the
    // listeners as they were.
    const std::string& skinName = skinItem->SkinTypeName();
    // Placeholders: only the variable of the item's own kind is parsed into and later stored.
    PlumberSkinType plumber = StartingPlumberSkin;
    ConnectorType connector = StartingConnector;
    PetType pet = StartingPet;
    // Stays null for kinds other than the three below, which marks them as having no selection to
    // store.
    const char* poolList = nullptr;
    switch (itemType) {
        case InventoryItemType::Plumber:
            if (!TryParseSkin(skinName, plumber, id)) return;
            poolList = "AllPlumbers";
            break;
        case InventoryItemType::Connector:
            if (!TryParseSkin(skinName, connector, id)) return;
            poolList = "AllConnectors";
            break;
        case InventoryItemType::Pet:
            if (!TryParseSkin(skinName, pet, id)) return;
            poolList = "AllPets";
            break;
        default:
            break;
    }

    const std::string why =
        reason.empty() ? engine::ToLowerInvariant(EnumName(GetSkinUnlockType(skinItem->IsDefault()))) : reason;
    auto pool = Services::GetService<Modules::UiKit::IRewardsPool>();
    // A missing pool does not stop the selection: the price is reported as 0 and the skin is still
    // stored.
    if (!pool)
        engine::Log::Error("Skins: no rewards pool is registered; the selection of \"" + id + "\" is not recorded.");
    const int price = pool ? pool->GetSkinUnlockPrice(itemId) : 0;
    // Announced before anything is stored, so a listener that reads the skins during this call
    // still gets the former selection.
    ServicesHub::Instance().GameEventService()->LobbyEvents().SelectSkin(
        itemId, engine::ToLowerInvariant(EnumName(itemType)), why, price);

    // Other kinds end here, announced but not recorded.
    if (!poolList) return;
    if (pool) pool->SetSelectedItem(poolList, id);
    switch (itemType) {
        case InventoryItemType::Plumber:
            SetPlumberSkin(plumber);
            break;
        case InventoryItemType::Connector:
            SetConnector(connector);
            break;
        // Only Pet can arrive here, because the other kinds left poolList null and have returned.
        default:
            SetPet(pet);
            break;
    }
}

}  // namespace Vexo::Services
