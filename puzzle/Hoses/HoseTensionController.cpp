/*
 * Turns the current hose length into an at-the-limit state and passes each change to the sound
 * handler and the rope.
 */
#include "puzzle/Hoses/HoseTensionController.h"

#include <limits>

#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/HoseSoundHandler.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

// The limit sits 0.2 short of the given length: 12 becomes 11.8.
HoseTensionController::HoseTensionController(HoseSoundHandler* soundHandler, ElasticRopeController* ropeController,
                                             float hoseMaxLength)
    : soundHandler(soundHandler), ropeController(ropeController), maxHoseLength(hoseMaxLength - 0.2f) {}

void HoseTensionController::UpdateHoseLength(float currentLength) {
    // Below the smallest positive float means zero or less, so exactly reaching the limit counts.
    SetIsHoseMaxTensionReached(maxHoseLength - currentLength < std::numeric_limits<float>::denorm_min());
}

void HoseTensionController::SetIsHoseMaxTensionReached(bool value) {
    // Repeated updates stop here, so the collision sound plays once per arrival at the limit.
    if (value == isHoseMaxTensionReached) return;
    if (HoseSoundHandler* sound = soundHandler.Get()) sound->SetShouldSignalHoseMaxLengthReached(value);
    if (ElasticRopeController* rope = ropeController.Get()) rope->SetTensionTweenState(value);
    isHoseMaxTensionReached = value;
    if (value) Vexo::Services::ServicesHub::Instance().Sounds()->Play("gofra_collision");
}

}  // namespace Sprocklet::Pipes
