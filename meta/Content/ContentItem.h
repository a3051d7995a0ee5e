#pragma once
// The UI kit's general content item: id, display name, premium flag and three asset links (icon,
// inactive icon, preview template) that its operations load on demand. The game uses its own item.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Rewards/IContentDatabase.h"
#include "util/Assets/AssetLink.h"

namespace Modules::UiKit {

class ContentItem : public IContentItem {
public:
    using AssetLink = General::HelperClasses::AssetLink;

    const std::string& Id() const override { return id; }
    const std::string& DisplayName() const override { return displayName; }
    bool IsPremium() const override { return isPremium; }
    const AssetLink& Icon() const { return icon; }
    const AssetLink& InactiveIcon() const { return inactiveIcon; }
    const AssetLink& PreviewObject() const { return previewObject; }

    // The linked sprite, or a linked texture wrapped whole; null for anything else or a failed load.
    std::shared_ptr<engine::render::Sprite> GetIcon() const override;
    std::shared_ptr<engine::render::Sprite> GetInactiveIcon() const override;
    // The linked scene-object template; null without a link or for another kind of asset.
    std::shared_ptr<engine::scene::SceneObject> GetPreviewObject() const override;

    std::string id;
    std::string displayName;
    bool isPremium = false;
    // Loaded on first use, so the links change under the const operations.
    mutable AssetLink icon;
    mutable AssetLink inactiveIcon;
    mutable AssetLink previewObject;
};

ENGINE_DECLARE_TYPE(ContentItem);

}  // namespace Modules::UiKit
