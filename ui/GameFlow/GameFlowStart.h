#pragma once
// The start of the screen flow at the end of the game's start-up: a new sequencer, the game's graph,
// the listener on the game root, the level runtime's view of the flow, then the run-counting state.
// The game root (IGameRootFlow) and the graph's parts (IFlowGraphParts) must be in the service
// registry before.
#include <functional>
#include <memory>

#include "foundation/General/Services.h"
#include "level/Game/GameManager.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/GameFlow/IFlowGraphParts.h"
#include "ui/GameFlow/IGameRootFlow.h"

class GameFlowStart {
public:
    using StartedCallback = std::function<void(Modules::UiKit::FlowKit::FlowSequencer&)>;

    // Registers the game root and the graph's parts where the graph's builder finds them; one that is
    // registered already is kept, a null one is skipped. TRoot and TParts are the registered classes the instances are
    // of.
    template <class TRoot, class TParts>
    static void Register(std::shared_ptr<TRoot> root, std::shared_ptr<TParts> parts) {
        using Modules::General::Services;
        if (root && !Services::GetService<IGameRootFlow>())
            Services::CreateServiceSingleton<IGameRootFlow, TRoot>(std::move(root));
        if (parts && !Services::GetService<IFlowGraphParts>())
            Services::CreateServiceSingleton<IFlowGraphParts, TParts>(std::move(parts));
    }

    // Hands the flow and its listener to `gameManager` when given (the level service reaches the flow
    // there) and to the registered game root, calls `onStarted` and enters "rc".
    static std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> Start(Sprocklet::Game::GameManager* gameManager,
                                                                         const StartedCallback& onStarted = {});
};
