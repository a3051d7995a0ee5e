/*
 * Describes the UI root and its screen and popup managers to the engine's type registry, naming
 * the fields that can be authored. The two managers share one helper for their common fields and
 * add their own afterwards.
 */
#include "ui/UiKit/Managers/UiManager.h"

namespace Modules::UiKit {

namespace {
// Works for any manager type that has these four members, so the two managers need no common base
// for it.
template <class Manager>
void RegisterManagerFields(engine::TypeBuilder<Manager>& r) {
    r.Field("sortingOrder", &Manager::sortingOrder)
        .Field("sortingLayerName", &Manager::sortingLayerName)
        .Field("activeItemsRoot", &Manager::activeItemsRoot)
        .Field("usedItemsRoot", &Manager::usedItemsRoot);
}
}  // namespace

ENGINE_REGISTER_TYPE(UiScreenManager) {
    r.Name("Modules.UiKit.UiScreenManager").Base<engine::scene::Component>();
    RegisterManagerFields(r);
    r.Field("poolItems", &UiScreenManager::poolItems).Field("itemsBlueprints", &UiScreenManager::itemsBlueprints);
}

ENGINE_REGISTER_TYPE(UiPopupManager) {
    r.Name("Modules.UiKit.UiPopupManager").Base<engine::scene::Component>();
    RegisterManagerFields(r);
    // The order step is registered for popups alone; screens have no such field here.
    r.Field("poolItems", &UiPopupManager::poolItems)
        .Field("sortingOrderChangeStep", &UiPopupManager::sortingOrderChangeStep)
        .Field("itemsBlueprints", &UiPopupManager::itemsBlueprints);
}

// The start-up queue makes the root from its template and registers it as IUiManager (order 23, after
// the sound manager); it has no initialization step.
ENGINE_REGISTER_TYPE(UiManager) {
    // Registering under IUiManager matters because UiBaseItem looks the root up by that interface,
    // for instance to get its camera.
    r.Name("Modules.UiKit.UiManager").Base<engine::scene::Component>().Interface<IUiManager>().StartUp<IUiManager>(23);
    r.Field("uiCamera", &UiManager::uiCamera)
        .Field("screenManager", &UiManager::screenManager)
        .Field("popupManager", &UiManager::popupManager)
        .Field("fadeComponent", &UiManager::fadeComponent)
        .Field("cheats", &UiManager::cheats);
}

}  // namespace Modules::UiKit
