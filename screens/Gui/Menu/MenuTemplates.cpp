/*
 * Loads the blueprint at MainPath and registers it in the given screen manager under "Main".
 */
#include "screens/Gui/Menu/MenuTemplates.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"

namespace Sprocklet::Gui::MenuTemplates {

void Add(Modules::UiKit::UiScreenManager& screens) {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(MainPath);
    if (!blueprint) {
        engine::Log::Error(std::string("MenuTemplates: the menu template '") + MainPath +
                           "' does not load; the screen table keeps its \"Main\".");
        // Returning before Set keeps a null blueprint out of the table.
        return;
    }
    // The key is built from the same name the flow uses for the screen.
    screens.ItemsBlueprints().Set(Modules::UiKit::UiScreenType::ScreenDefinition("Main"), std::move(blueprint));
}

}  // namespace Sprocklet::Gui::MenuTemplates
