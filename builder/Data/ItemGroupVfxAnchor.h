#pragma once
// A spot of an item group where its effects appear: the transform they are placed under and the shape
// key (into BuilderVfxData) of the effect that fits the spot.
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class ItemGroupVfxAnchor {
public:
    const engine::Ref<engine::scene::Transform>& Anchor() const { return anchor; }
    const std::string& Shape() const { return shape; }
    // Authoring list of the shapes to choose from: BuilderVfxData's keys.
    static std::vector<std::string> AllFxList();

    engine::Ref<engine::scene::Transform> anchor;
    std::string shape;
};
ENGINE_DECLARE_TYPE(ItemGroupVfxAnchor);

}  // namespace Modules::UiKit::Builder
