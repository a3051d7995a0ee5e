#include "level/Game/GameManager.h"

#include "engine/scene/Remapper.h"
#include "engine/scene/Scene.h"
#include "level/Camera/CameraTweener.h"
#include "level/Host/LevelServices.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Game {

ENGINE_REGISTER_TYPE(GameManager::GameplaySettings) {
    using S = GameManager::GameplaySettings;
    r.Name("Sprocklet.Game.GameManager.GameplaySettings");
    r.Field("isMudTurnedOn", &S::isMudTurnedOn).Field("isNoFailTurnedOn", &S::isNoFailTurnedOn);
    r.Field("isBuilderTurnedOn", &S::isBuilderTurnedOn).Field("shouldSkipLobby", &S::shouldSkipLobby);
    r.Field("shouldShowMetaFeaturesInMenu", &S::shouldShowMetaFeaturesInMenu);
}

ENGINE_REGISTER_TYPE(GameManager) {
    r.Name("Sprocklet.Game.GameManager").Base<engine::scene::Component>().Constructor<>();
    r.Field("gameplaySettings", &GameManager::gameplaySettings).Field("gameRoot", &GameManager::gameRoot);
    r.Field("guiRoot", &GameManager::guiRoot).Field("lateGuiRoot", &GameManager::lateGuiRoot);
    r.Field("gameCamera", &GameManager::gameCamera).Field("guiCamera", &GameManager::guiCamera);
    r.Field("gameLight", &GameManager::gameLight).Field("noAds", &GameManager::noAds);
}

::CameraTweener* GameManager::GetCameraTweener() const {
    return cameraTweener.Get();
}

void GameManager::OnWake() {
    SingletonScenelet::OnWake();
    LevelServices::Register(Vexo::Services::ServicesHub::Instance());
    cameraTweener = engine::scene::FindObjectOfType<::CameraTweener>();
}

void GameManager::RemapReferences(engine::scene::Remapper& remapper) {
    SingletonScenelet::RemapReferences(remapper);
    remapper.Remap(cameraTweener);
}

}  // namespace Sprocklet::Game
