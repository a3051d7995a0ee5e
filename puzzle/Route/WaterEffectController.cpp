/*
 * Stores a segment's routing inputs on the component and registers its type with the engine.
 */
#include "puzzle/Route/WaterEffectController.h"

#include "puzzle/Pipes/PipesController.h"

namespace Sprocklet::Pipes {

void WaterEffectController::Initialize(PipesController* controller, BaseConnector* startConnector,
                                       const FinalConnectorsList* finals, bool allRequire, bool roomless) {
    // A null controller or start connector keeps the earlier reference, whereas the final
    // connectors and both switches are overwritten each time.
    if (controller) pipesController = controller;
    if (startConnector) initialConnector = startConnector;
    finalConnectors = finals;
    isAllRequire = allRequire;
    isRoomless = roomless;
}

ENGINE_REGISTER_TYPE(WaterEffectController) {
    r.Name("Sprocklet.Pipes.WaterEffectController").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
