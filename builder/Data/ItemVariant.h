#pragma once
// One look of a buildable item: its id (unique within the item, the same id as in the item group of the
// builder world), how it is unlocked, and the picture of its cell in the unlock panel.
#include <memory>
#include <string>

#include "builder/Data/ItemUnlockType.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace Modules::UiKit::Builder {

class ItemVariant {
public:
    const std::string& VariantId() const { return variantId; }
    ItemUnlockType UnlockType() const { return unlockType; }
    void SetUnlockType(ItemUnlockType value) { unlockType = value; }
    const std::shared_ptr<engine::render::Sprite>& Sprite() const { return sprite; }

    std::string variantId;
    ItemUnlockType unlockType = ItemUnlockType::None;
    std::shared_ptr<engine::render::Sprite> sprite;
};
ENGINE_DECLARE_TYPE(ItemVariant);

}  // namespace Modules::UiKit::Builder
