/*
 * Loads a blueprint for two screen ids and writes it into the screen manager's blueprint table.
 * The ids are handled one by one, so the table can end up with one entry replaced and the other
 * kept.
 */
#include "screens/Flow/MetaScreenTemplates.h"

#include <string>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "ui/UiKit/Ids/UiScreenType.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace MetaScreenTemplates {

void Add(Modules::UiKit::UiScreenManager& screens) {
    using Modules::UiKit::UiScreenType;
    for (const auto& [id, path] : {std::pair{UiScreenType::ThreeItemShop, ThreeItemShopPath},
                                   std::pair{UiScreenType::PowerMeter, PowerMeterPath}}) {
        auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
        if (!blueprint) {
            engine::Log::Error(std::string("Meta screen template '") + path + "' is missing; '" + id +
                               "' keeps its entry.");
            // Goes on to the next pair: a missing shop template does not hold back the power
            // meter.
            continue;
        }
        screens.itemsBlueprints.Set(UiScreenType::ScreenDefinition(id), blueprint);
    }
}

}  // namespace MetaScreenTemplates
