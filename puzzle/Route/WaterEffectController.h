#pragma once
// The route solver of one segment, on the segment template's root: it listens to the pipes
// controller's route updates and reports the final connector the liquid reached.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "puzzle/Host/IPuzzleHost.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class PipesController;

class WaterEffectController : public engine::content::SerializedComponent<WaterEffectController> {
public:
    // Raised once liquid has reached a final connector and the segment is judged.
    engine::Event<BaseConnector*> OnFinalPipeConnected;
    // The joint the route walk starts from.
    engine::scene::Ref<BaseConnector> initialConnector;
    engine::scene::Ref<PipesController> pipesController;
    const FinalConnectorsList* finalConnectors = nullptr;
    bool isAllRequire = false;
    bool isRoomless = false;

    // Takes the segment's network: the controller (when given), the start connector (when given), the
    // final connectors (the segment's own map, which outlives the solver) and the two switches.
    virtual void Initialize(PipesController* controller, BaseConnector* startConnector,
                            const FinalConnectorsList* finals, bool allRequire, bool roomless);
    // Switches the initial liquid off (a funnel became empty).
    virtual void TurnInitLiquidOff() {}
    // Removes every water effect.
    virtual void Reset() {}
    virtual void TryStopLiquidSound() {}
};
ENGINE_DECLARE_TYPE(WaterEffectController);

}  // namespace Sprocklet::Pipes
