/*
 * Filters haptic requests by the statistics service's vibration switch and passes the rest to the
 * player component that the constructor creates. The statistics service is looked up on first need
 * and then kept, so the vibration service can be built before it is available. Calls to the player
 * are guarded because the reference can read as null.
 */
#include "audio/Services/VibrationService.h"

#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"

namespace Vexo::Services {

VibrationService::VibrationService(std::shared_ptr<IPrefsService> prefs) : prefsService(std::move(prefs)) {
    // Lives for the run, as the service does.
    engine::scene::SceneObject& object = engine::scene::SceneObject::Create("VibrationPlayer");
    engine::scene::Runtime::Current().MarkPersistent(object);
    player = &object.AddComponent<VibrationPlayer>();
}

std::shared_ptr<Modules::General::IStatisticsManager> VibrationService::StatsManager() const {
    // A null result is not remembered: the lookup is repeated on the next call until a service is
    // found. The member is mutable because const readers trigger the lookup.
    if (!statsManager) statsManager = Modules::General::Services::StatisticsManager();
    return statsManager;
}

bool VibrationService::IsVibrationDisabled() const {
    auto stats = StatsManager();
    return stats && !stats->IsVibrationEnabled();
}

void VibrationService::SetIsVibrationDisabled(bool value) {
    // The switch is stored inverted; without a statistics service the choice is dropped.
    if (auto stats = StatsManager()) stats->SetIsVibrationEnabled(!value);
}

void VibrationService::PlayVibration(HapticType type) {
    if (IsVibrationDisabled()) return;
    if (player) player->PlayVibration(type);
}

void VibrationService::PlayVibration(HapticType type, float time) {
    if (IsVibrationDisabled()) return;
    if (player) player->PlayVibration(type, time);
}

void VibrationService::SetVibrationDelay(HapticType type, float delay) {
    if (player) player->SetVibrationTypeDelay(type, delay);
}

void VibrationService::ResetVibrationDelay(HapticType type) {
    if (player) player->ResetVibrationTypeDelay(type);
}

ENGINE_REGISTER_TYPE(VibrationService) {
    r.Name("Vexo.Services.VibrationService").Interface<IVibrationService>();
    r.Constructor<std::shared_ptr<IPrefsService>>();
}

}  // namespace Vexo::Services
