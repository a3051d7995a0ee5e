/*
 * Registers the game's content item under both the UI kit's and the services' item interfaces, and
 * asks the rewards pool whether the item is owned. The item stores no ownership itself: the pool
 * is fetched at each call and asked by the item's id.
 */
#include "meta/Content/CustomContentItem.h"

#include "engine/content/RefFields.h"
#include "meta/Rewards/RewardsPool.h"

namespace Sprocklet::Meta {

ENGINE_REGISTER_TYPE(CustomContentItem) {
    r.Name("Sprocklet.Meta.CustomContentItem")
        .Interface<Modules::UiKit::IContentItem>()
        .Interface<Vexo::Services::ISkinContentItem>();
    // Each picture has two fields: the plain name holds the link text, the name with the
    // underscore holds the reference the getters return.
    r.Field("id", &CustomContentItem::id)
        .Field("itemType", &CustomContentItem::itemType)
        .Field("skinName", &CustomContentItem::skinName)
        .Field("isPremium", &CustomContentItem::isPremium)
        .Field("isDefault", &CustomContentItem::isDefault)
        .Field("icon", &CustomContentItem::icon)
        .Field("inactiveIcon", &CustomContentItem::inactiveIcon)
        .Field("previewObject", &CustomContentItem::previewObject)
        .Field("_icon", &CustomContentItem::_icon)
        .Field("_inactiveIcon", &CustomContentItem::_inactiveIcon)
        .Field("_previewObject", &CustomContentItem::_previewObject);
}

bool CustomContentItem::IsReceived() const {
    auto pool = Modules::UiKit::Rewards::RewardsPool::Service();
    return pool && pool->IsReceived(id);
}

}  // namespace Sprocklet::Meta
