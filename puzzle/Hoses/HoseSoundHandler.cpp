/*
 * Starts the hose sound on touch, then pauses or resumes it on each update according to the
 * distance left by the latest drag step. While the length limit is signalled, haptic pulses take
 * over and the sound keeps running. Release or destruction stops it.
 */
#include "puzzle/Hoses/HoseSoundHandler.h"

#include "engine/core/base/Time.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

namespace {
Vexo::Services::ServicesHub& Hub() {
    return Vexo::Services::ServicesHub::Instance();
}
}  // namespace

bool HoseSoundHandler::HasSound() const {
    return audioSourceWrapper && audioSourceWrapper->IsValid();
}

void HoseSoundHandler::OnFingerTouch(const engine::Vector2& touchPosition) {
    isSoundEnded = false;
    currentTouchPosition = touchPosition;
    audioSourceWrapper = Hub().Sounds()->Play("hose");
    currentSignalTimer = -1.f;
}

void HoseSoundHandler::OnFingerDrag(const engine::Vector2& touchPosition) {
    // Measured from the pick-up point, which drag steps do not move.
    delta = (currentTouchPosition - touchPosition).Magnitude();
}

void HoseSoundHandler::OnFingerTouchEnd() {
    isSoundEnded = true;
    Hub().Sounds()->Stop(audioSourceWrapper);
    shouldSignalHoseMaxLengthReached = false;
}

void HoseSoundHandler::OnUpdate() {
    if (isSoundEnded) return;
    if (shouldSignalHoseMaxLengthReached) {
        // Touch sets the timer to -1, so the first pulse comes at once. It counts down only at the
        // limit, so leaving and returning quickly does not pulse early.
        if (currentSignalTimer < 0.f) {
            Hub().VibrationService()->PlayVibration(Vexo::Services::HapticType::MediumImpact);
            currentSignalTimer = MaxLengthSignalPeriod;
        }
        currentSignalTimer -= engine::Time::DeltaTime();
        if (HasSound() && isPaused) {
            Hub().Sounds()->Unpause(audioSourceWrapper);
            isPaused = false;
        }
        return;
    }
    if (HasSound()) {
        if (delta <= sensitivity) {
            Hub().Sounds()->Pause(audioSourceWrapper);
            isPaused = true;
        } else if (isPaused) {
            Hub().Sounds()->Unpause(audioSourceWrapper);
            isPaused = false;
        }
    }
    // Uses up the distance: with no new drag step before the next update, -1 falls below the
    // sensitivity and the sound pauses.
    delta = -1.f;
}

void HoseSoundHandler::OnDestroy() {
    if (isSoundEnded || !audioSourceWrapper) return;
    isSoundEnded = true;
    Hub().Sounds()->Stop(audioSourceWrapper);
}

ENGINE_REGISTER_TYPE(HoseSoundHandler) {
    r.Name("Sprocklet.Pipes.HoseSoundHandler").Base<engine::scene::Component>();
    r.Field("sensitivity", &HoseSoundHandler::sensitivity);
}

}  // namespace Sprocklet::Pipes
