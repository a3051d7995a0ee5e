#pragma once
// Builds the game's screen flow at the end of start-up: a new sequencer with the game's states and
// transitions, its listener and the flow handed to the game root (GameManager::SetSequencer), then
// the run-counting state entered.
namespace Sprocklet::Game {

class GameManager;

class IGameFlowFactory {
public:
    virtual ~IGameFlowFactory() = default;
    virtual void StartFlow(GameManager& gameManager) = 0;
};

}  // namespace Sprocklet::Game
