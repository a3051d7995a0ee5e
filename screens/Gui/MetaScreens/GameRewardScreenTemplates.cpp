/*
 * Loads the game's blueprints one by one and stores each in the UI root's screen or popup table
 * under its id. Screens and the popup are handled separately, so a root without one manager still
 * gets the entries of the other.
 */
#include "screens/Gui/MetaScreens/GameRewardScreenTemplates.h"

#include <string>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Ids/UiScreenType.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Vexo::Gui {

namespace {

using Modules::UiKit::UiPopupType;
using Modules::UiKit::UiScreenType;

// Logs a failed load and returns null; the callers must test the result before storing it, or they
// would overwrite a working entry with nothing.
std::shared_ptr<engine::scene::SceneObject> Template(const std::string& path) {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
    if (!blueprint) engine::Log::Error("The game's reward screen template '" + path + "' is missing.");
    return blueprint;
}

}  // namespace

void AddGameRewardScreenTemplates(Modules::UiKit::IUiManager& root) {
    if (auto* screens = root.ScreenManager()) {
        // Each id is paired with its own path, and the id must be the one the screen is shown by.
        // To move a template, change only the path.
        const std::pair<const char*, const char*> entries[] = {
            {UiScreenType::ResultWin, "Blueprints/Gui/Screens/GameResult/ResultWin"},
            {UiScreenType::ResultLose, "Blueprints/Gui/Screens/GameResult/ResultLose"},
            {UiScreenType::ChestRoom, "Blueprints/Gui/Screens/GameMeta/ChestRoom"},
            {UiScreenType::SingleChest, "Blueprints/Gui/Screens/GameMeta/SingleChest"},
            {UiScreenType::Roulette, "Blueprints/Gui/Screens/GameMeta/Roulette"},
            {UiScreenType::Collections, "Blueprints/Gui/Screens/GameMeta/Collections"},
        };
        // A failed load skips just its own entry: if the Roulette blueprint is missing, the other
        // five are still set and Roulette keeps its previous template.
        for (const auto& [id, path] : entries)
            if (auto blueprint = Template(path))
                screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition(id), blueprint);
    } else {
        engine::Log::Error("The UI root has no screen manager; the game's reward screens are not added.");
    }
    if (auto* popups = root.PopupManager()) {
        if (auto blueprint = Template("Blueprints/Gui/Popups/Game/Unlock"))
            popups->itemsBlueprints.Set(UiPopupType::PopupDefinition(UiPopupType::Unlock), blueprint);
    } else {
        engine::Log::Error("The UI root has no popup manager; the game's popup 'Unlock' is not added.");
    }
}

}  // namespace Vexo::Gui
