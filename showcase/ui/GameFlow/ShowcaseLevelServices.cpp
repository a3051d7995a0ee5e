#include "showcase/ui/GameFlow/ShowcaseLevelServices.h"

#include "engine/core/base/Log.h"
#include "services/Hub/ServicesHub.h"

namespace Modules::UiKit::Dev {

ENGINE_REGISTER_TYPE(ShowcaseLevelService) {
    r.Name("Modules.UiKit.Dev.ShowcaseLevelService").Interface<Vexo::Services::ILevelService>();
}
ENGINE_REGISTER_TYPE(ShowcaseInputService) {
    r.Name("Modules.UiKit.Dev.ShowcaseInputService").Interface<Sprocklet::Input::IInputService>();
}

// Converts the player's level to a zero-based number: player level 1 gives 0. StartLevel has no
// effect on this answer.
int ShowcaseLevelService::CurrentGlobalLevelNumber() const {
    return Vexo::Services::ServicesHub::Instance().PlayerDataService()->CurrentLevel() - 1;
}

void ShowcaseLevelService::StartLevel(int globalLevelNumber) {
    engine::Log::Info("Showcase: level " + std::to_string(globalLevelNumber) + " starts.");
}

void ShowcaseInputService::ChangeInputState(bool canSend) {
    engine::Log::Info(std::string("Showcase: input ") + (canSend ? "on." : "off."));
}

}  // namespace Modules::UiKit::Dev
