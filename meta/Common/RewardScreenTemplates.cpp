#include "meta/Common/RewardScreenTemplates.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Modules::UiKit {

namespace {
std::shared_ptr<engine::scene::SceneObject> Template(const char* path) {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
    if (!blueprint) engine::Log::Error(std::string("Reward screen template '") + path + "' is missing.");
    return blueprint;
}
}  // namespace

void AddRewardScreenTemplates(IUiManager& root) {
    if (auto* screens = root.ScreenManager(); screens && !screens->ContainsItem(UiScreenType::ResultWin))
        if (auto blueprint = Template("Blueprints/Gui/Screens/Gui_Screens_ResultUnlock"))
            screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition(UiScreenType::ResultWin), blueprint);
    if (auto* screens = root.ScreenManager(); screens && !screens->ContainsItem(UiScreenType::Collections))
        if (auto blueprint = Template("Blueprints/Gui/Screens/Gui_Screens_Collections"))
            screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition(UiScreenType::Collections), blueprint);
    if (auto* popups = root.PopupManager(); popups && !popups->ContainsItem(UiPopupType::Unlock))
        if (auto blueprint = Template("Blueprints/Gui/Popups/Unlock"))
            popups->itemsBlueprints.Set(UiPopupType::PopupDefinition(UiPopupType::Unlock), blueprint);
}

}  // namespace Modules::UiKit
