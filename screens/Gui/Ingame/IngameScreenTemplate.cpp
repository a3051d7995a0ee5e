/*
 * Loads the blueprint at Path and files it in the screen table under the Ingame definition.
 */
#include "screens/Gui/Ingame/IngameScreenTemplate.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/Ids/UiScreenType.h"

namespace Sprocklet::Gui::IngameScreenTemplate {

bool Add(Modules::UiKit::UiScreenManager& screens) {
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(Path);
    if (!blueprint) {
        engine::Log::Error(std::string("In-game screen: no template at ") + Path + "; \"Ingame\" is not added.");
        return false;
    }
    // Set comes after the null check, so a failed load cannot replace an entry with null.
    screens.ItemsBlueprints().Set(Modules::UiKit::UiScreenType::ScreenDefinition(Modules::UiKit::UiScreenType::Ingame),
                                  blueprint);
    return true;
}

}  // namespace Sprocklet::Gui::IngameScreenTemplate
