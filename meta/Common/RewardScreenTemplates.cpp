/*
 * Fills the UI root's screen and popup tables with templates loaded from fixed content paths.
 * AddRewardScreenTemplates passes each screen id through AddScreen and handles the one popup
 * itself, since popups have their own manager and definition type. Repeating the call leaves
 * entries already present untouched.
 */
#include "meta/Common/RewardScreenTemplates.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Modules::UiKit {

namespace {
// A missing template is logged and returned as null, which callers take as a reason to add no
// entry.
std::shared_ptr<engine::scene::SceneObject> Template(const char* path) {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
    if (!blueprint) engine::Log::Error(std::string("Reward screen template '") + path + "' is missing.");
    return blueprint;
}

void AddScreen(UiScreenManager* screens, const char* id, const char* path) {
    // The id is checked before loading, so a template the game already supplies costs no load and
    // logs no error about this path.
    if (!screens || screens->ContainsItem(id)) return;
    if (auto blueprint = Template(path)) screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition(id), blueprint);
}
}  // namespace

void AddRewardScreenTemplates(IUiManager& root) {
    auto* screens = root.ScreenManager();
    AddScreen(screens, UiScreenType::ResultWin, "Blueprints/Gui/Screens/Gui_Screens_ResultUnlock");
    AddScreen(screens, UiScreenType::Roulette, "Blueprints/Gui/Screens/Gui_Screens_Roulette");
    AddScreen(screens, UiScreenType::ChestRoom, "Blueprints/Gui/Screens/Gui_Screens_ChestRoom");
    AddScreen(screens, UiScreenType::SingleChest, "Blueprints/Gui/Screens/Gui_Screens_SingleChest");
    AddScreen(screens, UiScreenType::ThreeItemShop, "Blueprints/Gui/Screens/Gui_Screens_ThreeItemShop");
    AddScreen(screens, UiScreenType::Collections, "Blueprints/Gui/Screens/Gui_Screens_Collections");
    AddScreen(screens, UiScreenType::PowerMeter, "Blueprints/Gui/Screens/PowerMeter/Gui_Screens_PowerMeter");
    // A root without a popup manager skips this step, just as AddScreen does without a screen
    // manager.
    if (auto* popups = root.PopupManager(); popups && !popups->ContainsItem(UiPopupType::Unlock))
        if (auto blueprint = Template("Blueprints/Gui/Popups/Unlock"))
            popups->itemsBlueprints.Set(UiPopupType::PopupDefinition(UiPopupType::Unlock), blueprint);
}

}  // namespace Modules::UiKit
