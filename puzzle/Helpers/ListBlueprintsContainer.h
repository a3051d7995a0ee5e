#pragma once
// A list of templates authored in a segment (the laboratory picks a converter model from it).
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/SceneObject.h"

namespace Vexo::HelperClasses {

class ListBlueprintsContainer : public engine::content::SerializedComponent<ListBlueprintsContainer> {
public:
    std::vector<std::shared_ptr<engine::scene::SceneObject>> sceneNodes;

    const std::vector<std::shared_ptr<engine::scene::SceneObject>>& Blueprints() const { return sceneNodes; }
};
ENGINE_DECLARE_TYPE(ListBlueprintsContainer);

}  // namespace Vexo::HelperClasses
