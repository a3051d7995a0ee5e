/*
 * Holds the authored values for one reward list, exposed as registered fields and read through
 * getters; RewardsPool keeps them in a map keyed by list id.
 */
#pragma once
// How one reward list shows in the gallery and what its items cost.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace Modules::UiKit::Rewards {

class PoolSettings {
public:
    int Order() const { return order; }
    const std::shared_ptr<engine::render::Sprite>& Icon() const { return icon; }
    int UnlockPrice() const { return unlockPrice; }
    bool IsVisibleInGallery() const { return isVisibleInGallery; }
    bool IsPurchasableInGallery() const { return isPurchasableInGallery; }
    bool IsItemsSelectable() const { return isItemsSelectable; }

    int order = 0;
    std::shared_ptr<engine::render::Sprite> icon;
    // One price for the whole list; the default 0 is also what GetSkinUnlockPrice answers when no
    // list holds the skin.
    int unlockPrice = 0;
    bool isVisibleInGallery = false;
    bool isPurchasableInGallery = false;
    bool isItemsSelectable = false;
};

ENGINE_REGISTER_TYPE_INLINE(PoolSettings) {
    // The registered name is a separate string without the Rewards namespace, so renaming the C++
    // class leaves it unchanged.
    r.Name("Modules.UiKit.PoolSettings")
        .Field("order", &PoolSettings::order)
        .Field("icon", &PoolSettings::icon)
        .Field("unlockPrice", &PoolSettings::unlockPrice)
        .Field("isVisibleInGallery", &PoolSettings::isVisibleInGallery)
        .Field("isPurchasableInGallery", &PoolSettings::isPurchasableInGallery)
        .Field("isItemsSelectable", &PoolSettings::isItemsSelectable);
}

}  // namespace Modules::UiKit::Rewards
