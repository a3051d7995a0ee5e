#pragma once
// Where the runner binds, once per run and before the main scene loads, the start-up pieces the game
// root cannot name: the consent gate and the flow factory. A missing binding stops the start-up at
// that step with an error naming it. Both are dropped with the run's engine systems.
#include <memory>

#include "level/Startup/IConsentGate.h"
#include "level/Startup/IGameFlowFactory.h"

namespace Sprocklet::Game {

class StartupBindings {
public:
    static void SetConsentGate(std::shared_ptr<IConsentGate> gate);
    static void SetFlowFactory(std::shared_ptr<IGameFlowFactory> factory);
    static std::shared_ptr<IConsentGate> ConsentGate();
    static std::shared_ptr<IGameFlowFactory> FlowFactory();
    // Both unbound (tests).
    static void Reset();
};

}  // namespace Sprocklet::Game
