#pragma once
// The start of the screen flow at the end of the game's start-up: a new sequencer, the game's graph,
// the listener, the level runtime's view of the flow on the game root, then the run-counting state.
#include <memory>

#include "level/Game/GameManager.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/GameFlow/IFlowGraphParts.h"
#include "ui/GameFlow/IGameRootFlow.h"

class GameFlowStart {
public:
    // Hands the flow to `gameManager` when given (the level service reaches it there) and enters "rc".
    static std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> Start(Sprocklet::Game::GameManager* gameManager,
                                                                         std::shared_ptr<IGameRootFlow> root,
                                                                         std::shared_ptr<IFlowGraphParts> parts);
};
