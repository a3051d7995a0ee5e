/*
 * Keeps the worn skins in the preferences as enumeration names and falls back to a starting skin
 * when a name is absent or does not parse. The fallback is not written back, so plumber and
 * connector reads notify the rewards pool again on each call until a readable name is stored. The
 * setters write the preferences only; SetSkinByRewardId is the path that updates the pool as well.
 */
#include "services/Player/Skins.h"

#include <string>

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "services/Common/EnumNames.h"
#include "services/Interfaces/IRewardsPool.h"
#include "services/Prefs/PrefsKeys.h"

namespace Vexo::Services {

using Vexo::Constants::PrefsKeys;

namespace {
// The null default lets an absent key come back as an empty optional, which is tested before it is
// dereferenced. Absent and unparsable names both give false.
template <class E>
bool TryReadSkin(IPrefsService& prefs, const char* key, E& result) {
    const std::optional<std::string> stored = prefs.GetString(key, nullptr);
    return stored && TryParseEnum(*stored, result);
}
}  // namespace

const std::vector<std::shared_ptr<InventoryItem>>& Skins::StartingInventoryItems() {
    // Built once, on the first call. Later callers get the same item objects, so a change made
    // through one pointer shows everywhere.
    static const std::vector<std::shared_ptr<InventoryItem>> items{
        std::make_shared<InventoryItem>(InventoryItemType::Plumber, StartingPlumberSkin, true),
        std::make_shared<InventoryItem>(InventoryItemType::Connector, StartingConnector, true),
        std::make_shared<InventoryItem>(InventoryItemType::Pet, StartingPet, true),
    };
    return items;
}

// The pointer must not be null: the getters and setters dereference it unchecked.
Skins::Skins(std::shared_ptr<IPrefsService> prefsService) : prefsService(std::move(prefsService)) {}

void Skins::SelectInPool(const char* meta, const char* id) const {
    auto pool = Modules::General::Services::GetService<Modules::UiKit::IRewardsPool>();
    if (!pool) {
        // The message carries the list name, not the item id.
        engine::Log::Error(std::string("Skins: no rewards pool is registered; the selection of \"") + meta +
                           "\" is not recorded.");
        return;
    }
    pool->SetSelectedItem(meta, id);
}

Skins::PlumberSkinType Skins::PlumberSkin() const {
    PlumberSkinType skin = StartingPlumberSkin;
    if (TryReadSkin(*prefsService, PrefsKeys::Upgrade::PlumberSkin, skin)) return skin;
    // This id is tied to StartingPlumberSkin only by hand, so changing one means changing the
    // other.
    SelectInPool("AllPlumbers", "plumber_plumber");
    return StartingPlumberSkin;
}

void Skins::SetPlumberSkin(PlumberSkinType value) {
    // Storing the name lets enumerators be renumbered without touching saved selections; a renamed
    // one no longer parses and reads as the starting skin.
    prefsService->SetString(PrefsKeys::Upgrade::PlumberSkin, EnumName(value));
}

Skins::ConnectorType Skins::Connector() const {
    ConnectorType skin = StartingConnector;
    if (TryReadSkin(*prefsService, PrefsKeys::Upgrade::ConnectorSkin, skin)) return skin;
    SelectInPool("AllConnectors", "connector_default");
    return StartingConnector;
}

void Skins::SetConnector(ConnectorType value) {
    prefsService->SetString(PrefsKeys::Upgrade::ConnectorSkin, EnumName(value));
}

// Unlike the other two getters, the fallback here leaves the pool alone.
Skins::PetType Skins::Pet() const {
    PetType skin = StartingPet;
    if (TryReadSkin(*prefsService, PrefsKeys::Upgrade::PetSkin, skin)) return skin;
    return StartingPet;
}

void Skins::SetPet(PetType value) {
    prefsService->SetString(PrefsKeys::Upgrade::PetSkin, EnumName(value));
}

void Skins::SetStartSkins(InventoryItemType itemType) {
    switch (itemType) {
        case InventoryItemType::Plumber:
            SetPlumberSkin(StartingPlumberSkin);
            break;
        case InventoryItemType::Connector:
            SetConnector(StartingConnector);
            break;
        case InventoryItemType::Pet:
            SetPet(StartingPet);
            break;
        default:
            break;
    }
}

bool Skins::IsCurrentSkinFemale() const {
    // Goes through the getter, so with nothing stored this also notifies the pool, and the answer
    // is false.
    const PlumberSkinType skin = PlumberSkin();
    return skin == PlumberSkinType::PlumberGirl || skin == PlumberSkinType::Harley;
}

}  // namespace Vexo::Services
