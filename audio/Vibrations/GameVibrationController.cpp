/*
 * Offers one vibration call that other objects can trigger by name; the service is fetched on
 * wake, and a call before that does nothing.
 */
#include "audio/Vibrations/GameVibrationController.h"

#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Vibrations {

void GameVibrationController::OnWake() {
    vibrations = Vexo::Services::ServicesHub::Instance().VibrationService();
    gameEvents = Vexo::Services::ServicesHub::Instance().GameEventService();
}

void GameVibrationController::PlayVibration() {
    if (vibrations) vibrations->PlayVibration(Vexo::Services::HapticType::HeavyImpact);
}

// The registered string is what name-based bindings refer to, so it must outlive a rename of the
// C++ method.
ENGINE_REGISTER_TYPE(GameVibrationController) {
    r.Name("Sprocklet.Vibrations.GameVibrationController")
        .Base<engine::scene::Component>()
        .Method("PlayVibration", &GameVibrationController::PlayVibration);
}

}  // namespace Sprocklet::Vibrations
