/*
 * Turns a popup type into a resource path through a name table and loads the blueprint from there.
 */
#include "services/Assets/PopupAssetService.h"

#include "engine/core/base/Log.h"
#include "services/Common/EnumNames.h"

namespace Vexo::Services {

const std::map<PopupType, std::string>& PopupAssetService::TypeToName() {
    // Built once, on the first call. A new popup type needs an entry here, or Load logs an error
    // and returns null, as it does for None.
    static const std::map<PopupType, std::string> names{{PopupType::Settings, "Settings"},
                                                        {PopupType::DailyReward, "DailyReward"}};
    return names;
}

Blueprint PopupAssetService::Load(PopupType popupType) const {
    auto it = TypeToName().find(popupType);
    if (it == TypeToName().end()) {
        engine::Log::Error("PopupAssetService: no popup for " + EnumName(popupType));
        return nullptr;
    }
    // For Settings the path is "Blueprints/", then PopupsPrefix, then "Settings".
    return LoadBlueprint(Blueprints(PopupsPrefix) + it->second);
}

ENGINE_REGISTER_TYPE(PopupType) {
    using enum PopupType;
    r.Name("Vexo.Services.PopupType").Value("None", None).Value("Settings", Settings).Value("DailyReward", DailyReward);
}

}  // namespace Vexo::Services
