#pragma once
// One look of an item group: its variant id (as in the builder data) and the scene object that shows it.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class ItemGroup;

class ItemGroupVariant {
public:
    void SetItemGroup(ItemGroup* group);
    // Authoring list: the variant ids of the group's item in the builder data; empty without a group.
    std::vector<std::string> GetItemVariantIds() const;

    engine::Ref<ItemGroup> itemGroup;
    std::string variantId;
    engine::Ref<engine::scene::SceneObject> sceneNode;
};
ENGINE_DECLARE_TYPE(ItemGroupVariant);

}  // namespace Modules::UiKit::Builder
