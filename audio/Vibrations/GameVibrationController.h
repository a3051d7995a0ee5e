/*
 * Exposes a public call without parameters, whose strength is fixed in the code and not a
 * serialized field.
 */
#pragma once
// A heavy haptic for events bound in templates.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "services/Events/IGameEventService.h"
#include "services/Interfaces/IVibrationService.h"

namespace Sprocklet::Vibrations {

class GameVibrationController : public engine::content::SerializedComponent<GameVibrationController> {
public:
    void PlayVibration();

protected:
    // Fills both service pointers; until it runs, PlayVibration finds null and returns quietly.
    void OnWake() override;

private:
    std::shared_ptr<Vexo::Services::IVibrationService> vibrations;
    std::shared_ptr<Services::Events::IGameEventService> gameEvents;
};

ENGINE_DECLARE_TYPE(GameVibrationController);

}  // namespace Sprocklet::Vibrations
