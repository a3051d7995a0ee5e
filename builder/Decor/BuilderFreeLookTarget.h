#pragma once
// Marks a part of the builder world that the free-look camera zooms to (when tapped, or when a decor
// preview opens); the free-look tutorial points its finger at it.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class BuilderFreeLookTarget : public engine::content::SerializedComponent<BuilderFreeLookTarget> {
public:
    // The point the camera zooms to.
    const engine::Ref<engine::scene::Transform>& Anchor() const { return anchor; }

    engine::Ref<engine::scene::Transform> anchor;
};
ENGINE_DECLARE_TYPE(BuilderFreeLookTarget);

}  // namespace Modules::UiKit::Builder
