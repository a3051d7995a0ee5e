/*
 * Loads the game's three popup blueprints and stores each under its id in the given popup table,
 * replacing the entry there.
 */
#include "screens/Gui/Popups/GamePopupTemplates.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/Ids/UiPopupType.h"

namespace Vexo::Gui::GamePopupTemplates {

void Add(Modules::UiKit::UiPopupManager& popups) {
    using Modules::UiKit::UiPopupType;
    const std::pair<const char*, const char*> entries[] = {{UiPopupType::Common, CommonPath},
                                                           {UiPopupType::Settings, SettingsPath},
                                                           {UiPopupType::NoInternet, NoInternetPath}};
    for (const auto& [id, path] : entries) {
        auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
        // Checked before Set, so a null blueprint never replaces a usable entry, and the loop goes
        // on to the remaining popups.
        if (!blueprint) {
            engine::Log::Error(std::string("Game popups: no template at ") + path + "; \"" + id + "\" keeps its own.");
            continue;
        }
        popups.ItemsBlueprints().Set(UiPopupType::PopupDefinition(id), blueprint);
    }
}

}  // namespace Vexo::Gui::GamePopupTemplates
