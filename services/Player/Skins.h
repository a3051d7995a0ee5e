#pragma once
// The skins the player wears: one plumber skin, one hose connector and one pet, stored by name.
// A missing or unreadable selection reads as the starting skin and, for the plumber and the
// connector, tells the rewards pool which item is selected.
#include <memory>
#include <string>
#include <vector>

#include "services/Inventory/InventoryItem.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Skins/SkinTypes.h"

namespace Vexo::Services {

class Skins {
public:
    using PlumberSkinType = Sprocklet::Upgrade::PlumberSkinType;
    using ConnectorType = Sprocklet::Upgrade::ConnectorType;
    using PetType = Sprocklet::Upgrade::PetType;

    static constexpr PlumberSkinType StartingPlumberSkin = PlumberSkinType::Plumber;
    static constexpr ConnectorType StartingConnector = ConnectorType::Default;
    static constexpr PetType StartingPet = PetType::None;
    // Plumber, connector Default and pet None, each taken (shared objects: the shop adds them as they are).
    static const std::vector<std::shared_ptr<InventoryItem>>& StartingInventoryItems();

    explicit Skins(std::shared_ptr<IPrefsService> prefsService);

    PlumberSkinType PlumberSkin() const;
    void SetPlumberSkin(PlumberSkinType value);
    ConnectorType Connector() const;
    void SetConnector(ConnectorType value);
    PetType Pet() const;
    void SetPet(PetType value);

    // Back to the starting skin of one type; other types do nothing.
    void SetStartSkins(InventoryItemType itemType);
    bool IsCurrentSkinFemale() const;
    // Free for an item given from the start, else Owned.
    static SkinUnlockType GetSkinUnlockType(bool isDefaultItem) {
        return isDefaultItem ? SkinUnlockType::Free : SkinUnlockType::Owned;
    }

    // Selects the content item `id` of the content database as the skin of its kind and announces it
    // (LobbyEvents::SkinSelected). An empty reason reports the item's unlock type (free or owned).
    // An id the database does not know, or a skin name its enumeration lacks, changes nothing and logs.
    void SetSkinByRewardId(const std::string& id, const std::string& reason);

private:
    // Tells the rewards pool the fallback selection; without a pool the fallback still holds.
    void SelectInPool(const char* meta, const char* id) const;

    std::shared_ptr<IPrefsService> prefsService;
};

}  // namespace Vexo::Services
