/*
 * Ties two sounds to a popup object's lifetime through a service pointer fetched on wake.
 */
#include "audio/Sounds/PopupSound.h"

#include "audio/Sounds/AudioKeys.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Sounds {

void PopupSound::OnWake() {
    soundsService = Vexo::Services::ServicesHub::Instance().Sounds();
}

void PopupSound::OnFirstFrame() {
    soundsService->Play(AudioKeys::Ui::PopupShow);
}

void PopupSound::OnDestroy() {
    // The pointer is null if OnWake has not run, and then no hide sound plays.
    if (soundsService) soundsService->Play(AudioKeys::Ui::PopupHide);
}

ENGINE_REGISTER_TYPE(PopupSound) {
    r.Name("Sprocklet.Sounds.PopupSound").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Sounds
