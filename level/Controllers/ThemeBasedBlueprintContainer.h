#pragma once
// A per-theme choice of template authored in a segment (the gas station picks its car with it).
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/SceneObject.h"
#include "services/Themes/ThemeType.h"

class ThemeBasedBlueprintContainer : public engine::content::SerializedComponent<ThemeBasedBlueprintContainer> {
public:
    struct ThemeObjects {
        Vexo::Services::ThemeType themeType = Vexo::Services::ThemeType::None;
        std::shared_ptr<engine::scene::SceneObject> sceneNode;
    };

    std::vector<ThemeObjects> themeObjects;

    // The template of the first pair of the theme; null when none matches.
    std::shared_ptr<engine::scene::SceneObject> GetObjectByThemeType(Vexo::Services::ThemeType themeType) const;
};
ENGINE_DECLARE_TYPE(ThemeBasedBlueprintContainer);
ENGINE_DECLARE_TYPE(ThemeBasedBlueprintContainer::ThemeObjects);
