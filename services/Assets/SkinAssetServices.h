#pragma once
// Skin assets by skin: shop icons and their not-yet-owned look, the meta-scene plumber, and the reward
// blueprints of plumber, connector and pet skins (whose paths the level runtime's Paths::Skins gives).
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "services/Assets/AssetServiceBase.h"
#include "services/Inventory/InventoryItem.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Paths {

// The reward blueprints of the skins: a fixed prefix and the skin's name.
class Skins {
public:
    static constexpr const char* RewardsRoot = "Gui/Rewards/";

    static std::string GetPlumberSkin(Sprocklet::Upgrade::PlumberSkinType type);
    static std::string GetConnectorSkin(Sprocklet::Upgrade::ConnectorType type);
    static std::string GetPetSkin(Sprocklet::Upgrade::PetType type);
};

}  // namespace Sprocklet::Paths

namespace Vexo::Services {

class ShopAssetService : public AssetServiceBase {
public:
    static constexpr std::string_view Prefix = "Shop/Shop_Icons_";
    static constexpr std::string_view ResultPrefix = "Result/Result_Icons_";

    explicit ShopAssetService(std::shared_ptr<BlueprintPool> pool = nullptr) : AssetServiceBase(std::move(pool)) {}

    std::shared_ptr<engine::render::Sprite> LoadSkin(InventoryItemType inventoryItemType,
                                                     const std::string& itemType) const;
    std::shared_ptr<engine::render::Sprite> LoadUnknownSkin(InventoryItemType inventoryItemType,
                                                            const std::string& itemType) const;
    // The icon of a skin item; an item whose value is not a plumber, connector or pet skin is a
    // programming error (InvalidOperationException).
    std::shared_ptr<engine::render::Sprite> LoadIcon(const InventoryItem& inventoryItem) const;

    static std::string SkinPath(InventoryItemType inventoryItemType, const std::string& itemType);
    static std::string UnknownSkinPath(InventoryItemType inventoryItemType, const std::string& itemType);
    static std::string IconPath(const InventoryItem& inventoryItem);
};

class PlumberSkinAssetService : public AssetServiceBase {
public:
    static constexpr std::string_view MetaCharacterPrefix = "MetaCharacters/";

    // The meta-scene character of a plumber skin.
    Blueprint MetaPlumberSkinType(Sprocklet::Upgrade::PlumberSkinType type) const;
    // The reward blueprint itself (not instantiated; `parent` is not used).
    Blueprint InstantiateSkin(Sprocklet::Upgrade::PlumberSkinType type, engine::scene::Transform* parent) const;
};

class ConnectorSkinAssetService : public AssetServiceBase {
public:
    // The reward blueprint itself (not instantiated; `parent` is not used).
    Blueprint InstantiateSkin(Sprocklet::Upgrade::ConnectorType type, engine::scene::Transform* parent) const;
};

class PetSkinAssetService : public AssetServiceBase {
public:
    // The reward blueprint instantiated under `parent`; null when the blueprint is missing.
    engine::scene::Ref<engine::scene::SceneObject> InstantiateSkin(Sprocklet::Upgrade::PetType type,
                                                                   engine::scene::Transform* parent) const;
};

}  // namespace Vexo::Services
