#pragma once
// The game's content item: a plumber skin, hose connector or pet, with the name of its skin
// constant, its flags and the sprites and preview template it shows. The asset links are kept
// with the item for the editor; the operations return the direct references.
#include <memory>
#include <string>

#include "engine/content/RefFields.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "services/Inventory/InventoryItemType.h"
#include "services/Rewards/IContentDatabase.h"
#include "services/Shop/ISkinContentItem.h"

namespace Sprocklet::Meta {

class CustomContentItem : public Modules::UiKit::IContentItem, public Vexo::Services::ISkinContentItem {
public:
    const std::string& Id() const override { return id; }
    // The display name is the skin's constant name.
    const std::string& DisplayName() const override { return skinName; }
    const std::string& SkinTypeName() const override { return skinName; }
    bool IsPremium() const override { return isPremium; }
    bool IsDefault() const override { return isDefault; }
    Vexo::Services::InventoryItemType GetItemType() const override { return itemType; }
    // Whether the rewards pool counts the item as owned (false without a pool).
    bool IsReceived() const;

    std::shared_ptr<engine::render::Sprite> GetIcon() const override { return _icon; }
    std::shared_ptr<engine::render::Sprite> GetInactiveIcon() const override { return _inactiveIcon; }
    std::shared_ptr<engine::scene::SceneObject> GetPreviewObject() const override { return _previewObject; }

    std::string id;
    Vexo::Services::InventoryItemType itemType = Vexo::Services::InventoryItemType::None;
    std::string skinName;
    bool isPremium = false;
    bool isDefault = false;
    // Asset links by GUID, as authored; nothing here resolves them.
    std::string icon;
    std::string inactiveIcon;
    std::string previewObject;
    std::shared_ptr<engine::render::Sprite> _icon;
    std::shared_ptr<engine::render::Sprite> _inactiveIcon;
    std::shared_ptr<engine::scene::SceneObject> _previewObject;
};

ENGINE_DECLARE_TYPE(CustomContentItem);

}  // namespace Sprocklet::Meta
