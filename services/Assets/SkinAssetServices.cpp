/*
 * Turns skin types and inventory items into resource paths and loads the sprite or blueprint found
 * there. Path building is kept in static functions, and the load methods pass their results to the
 * inherited LoadSprite or LoadBlueprint. Enum values enter paths through EnumName, so asset names
 * must match the registered member names. Plumber and connector loads hand back the blueprint
 * itself, while the pet load goes on to create a scene object.
 */
#include "services/Assets/SkinAssetServices.h"

#include "engine/core/base/Exceptions.h"
#include "engine/scene/Instantiate.h"
#include "services/Common/EnumNames.h"

namespace Sprocklet::Paths {

// The std::string comes first because two C strings cannot be joined with +. The result is
// "Blueprints/Gui/Rewards/Plumbers/Gui_Plumber_" plus the member's name, or its number when it has
// none.
std::string Skins::GetPlumberSkin(Sprocklet::Upgrade::PlumberSkinType type) {
    return std::string("Blueprints/") + RewardsRoot + "Plumbers/Gui_Plumber_" + Vexo::Services::EnumName(type);
}

std::string Skins::GetConnectorSkin(Sprocklet::Upgrade::ConnectorType type) {
    return std::string("Blueprints/") + RewardsRoot + "Connectors/Gui_Connector_" + Vexo::Services::EnumName(type);
}

std::string Skins::GetPetSkin(Sprocklet::Upgrade::PetType type) {
    return std::string("Blueprints/") + RewardsRoot + "Pets/Gui_Pet_" + Vexo::Services::EnumName(type);
}

}  // namespace Sprocklet::Paths

namespace Vexo::Services {

using namespace Sprocklet::Upgrade;

std::string ShopAssetService::SkinPath(InventoryItemType inventoryItemType, const std::string& itemType) {
    return Textures(Prefix) + EnumName(inventoryItemType) + "_" + itemType;
}

std::string ShopAssetService::UnknownSkinPath(InventoryItemType inventoryItemType, const std::string& itemType) {
    return Textures(ResultPrefix) + EnumName(inventoryItemType) + "_" + itemType;
}

std::string ShopAssetService::IconPath(const InventoryItem& inventoryItem) {
    const engine::EnumValue& skin = inventoryItem.ItemEnum();
    // Checked before the path is built, so an item of another kind throws here and LoadIcon never
    // reaches the sprite load.
    if (!skin.Is<PlumberSkinType>() && !skin.Is<ConnectorType>() && !skin.Is<PetType>())
        throw engine::InvalidOperationException("The item's value is not a plumber, connector or pet skin.");
    return SkinPath(inventoryItem.ItemType(), skin.ToString());
}

std::shared_ptr<engine::render::Sprite> ShopAssetService::LoadSkin(InventoryItemType inventoryItemType,
                                                                   const std::string& itemType) const {
    return LoadSprite(SkinPath(inventoryItemType, itemType));
}

std::shared_ptr<engine::render::Sprite> ShopAssetService::LoadUnknownSkin(InventoryItemType inventoryItemType,
                                                                          const std::string& itemType) const {
    return LoadSprite(UnknownSkinPath(inventoryItemType, itemType));
}

std::shared_ptr<engine::render::Sprite> ShopAssetService::LoadIcon(const InventoryItem& inventoryItem) const {
    return LoadSprite(IconPath(inventoryItem));
}

Blueprint PlumberSkinAssetService::MetaPlumberSkinType(PlumberSkinType type) const {
    return LoadBlueprint(Blueprints(MetaCharacterPrefix) + EnumName(type));
}

Blueprint PlumberSkinAssetService::InstantiateSkin(PlumberSkinType type, engine::scene::Transform*) const {
    return LoadBlueprint(Sprocklet::Paths::Skins::GetPlumberSkin(type));
}

Blueprint ConnectorSkinAssetService::InstantiateSkin(ConnectorType type, engine::scene::Transform*) const {
    return LoadBlueprint(Sprocklet::Paths::Skins::GetConnectorSkin(type));
}

engine::scene::Ref<engine::scene::SceneObject> PetSkinAssetService::InstantiateSkin(
    PetType type, engine::scene::Transform* parent) const {
    const Blueprint blueprint = LoadBlueprint(Sprocklet::Paths::Skins::GetPetSkin(type));
    // A missing blueprint ends here as a null Ref, so Instantiate is not called with a null
    // pointer. The local blueprint holds its reference until the new object has been made.
    if (!blueprint) return nullptr;
    return engine::scene::Instantiate(blueprint.get(), parent);
}

}  // namespace Vexo::Services
