/*
 * Registers the general content item's stored fields with the type registry and resolves its three
 * asset links on request: both icons go through the same sprite helper, while the preview link is
 * checked before its template is taken.
 */
#include "meta/Content/ContentItem.h"

#include "engine/scene/SceneObject.h"
#include "ui/UiKit/Helpers/ExtensionMethods.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ContentItem) {
    r.Name("Modules.UiKit.ContentItem").Interface<IContentItem>();
    r.Field("id", &ContentItem::id)
        .Field("displayName", &ContentItem::displayName)
        .Field("isPremium", &ContentItem::isPremium)
        .Field("icon", &ContentItem::icon)
        .Field("inactiveIcon", &ContentItem::inactiveIcon)
        .Field("previewObject", &ContentItem::previewObject);
}

std::shared_ptr<engine::render::Sprite> ContentItem::GetIcon() const {
    return ExtensionMethods::GetSprite(icon);
}

std::shared_ptr<engine::render::Sprite> ContentItem::GetInactiveIcon() const {
    return ExtensionMethods::GetSprite(inactiveIcon);
}

std::shared_ptr<engine::scene::SceneObject> ContentItem::GetPreviewObject() const {
    // A link that is neither loaded nor backed by an existing asset ends here with null, so
    // GetTemplate is not asked for it.
    if (!previewObject.IsLoaded() && !previewObject.IsAssetExists()) return nullptr;
    return previewObject.GetTemplate();
}

}  // namespace Modules::UiKit
