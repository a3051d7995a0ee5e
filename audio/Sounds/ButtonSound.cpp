#include "audio/Sounds/ButtonSound.h"

#include "audio/Sounds/AudioKeys.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Sounds {

using Vexo::Services::HapticType;
using Vexo::Services::ServicesHub;

void ButtonSound::OnWake() {
    vibrationService = ServicesHub::Instance().VibrationService();
}

void ButtonSound::OnPointerClick(engine::ui::PointerEventData&) {
    // Click type None plays nothing: the empty key is no sound, and asking for it would throw and
    // skip the haptic too.
    if (clickType != SoundButtonClickType::None) ServicesHub::Instance().Sounds()->Play(AudioKeys::Ui::ButtonClick);
    if (haptic != HapticType::None && vibrationService) vibrationService->PlayVibration(HapticType::LightImpact);
}

ENGINE_REGISTER_TYPE(ButtonSound) {
    r.Name("Sprocklet.Sounds.ButtonSound")
        .Base<engine::scene::Component>()
        .Field("clickType", &ButtonSound::clickType)
        .Field("haptic", &ButtonSound::haptic);
}

}  // namespace Sprocklet::Sounds
