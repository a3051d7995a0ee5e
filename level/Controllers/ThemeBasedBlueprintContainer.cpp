/*
 * Registers a component that holds a list of themes with their scene objects, and looks up the
 * object for a theme.
 */
#include "level/Controllers/ThemeBasedBlueprintContainer.h"

ENGINE_REGISTER_TYPE(ThemeBasedBlueprintContainer::ThemeObjects) {
    using T = ThemeBasedBlueprintContainer::ThemeObjects;
    r.Name("ThemeBasedBlueprintContainer+ThemeObjects");
    r.Field("themeType", &T::themeType).Field("sceneNode", &T::sceneNode);
}

ENGINE_REGISTER_TYPE(ThemeBasedBlueprintContainer) {
    r.Name("ThemeBasedBlueprintContainer").Base<engine::scene::Component>();
    r.Field("themeObjects", &ThemeBasedBlueprintContainer::themeObjects);
}

std::shared_ptr<engine::scene::SceneObject> ThemeBasedBlueprintContainer::GetObjectByThemeType(
    Vexo::Services::ThemeType themeType) const {
    // A linear scan in which the first match wins, so a second entry for the same theme is never
    // reached.
    for (const auto& entry : themeObjects)
        if (entry.themeType == themeType) return entry.sceneNode;
    return nullptr;
}
