#pragma once
// The runner's part of the game's start-up, once per run before the main scene loads: the game
// locator's registrations of the folders above services/, the global registrations the flow and the
// builder's screens look up, and the start-up pieces the game root asks for (the consent gate, the
// flow factory). `trace` (may be null) follows the flow and the levels once they run.
#include <memory>

#include "app/GameFlowFactory.h"

namespace app {

class RunTrace;

std::shared_ptr<GameFlowFactory> BindGameStartup(RunTrace* trace);
// The game's flow parts.
std::shared_ptr<IFlowGraphParts> MakeGameFlowParts();

}  // namespace app
