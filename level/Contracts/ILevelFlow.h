#pragma once
// What the level runtime uses of the screen flow: hand a result state its settings, fire a transition,
// close the current state. The flow above this folder implements it (over its sequencer) and gives
// it to the game root; the flow maps the level's result settings to its own result state's settings.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Interfaces/ResultUnlockSettings.h"

namespace Sprocklet::Game {

// The result hand-over the level service fills when a level ends.
using LevelResultSettings = Modules::UiKit::ResultUnlockSettings;

class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;

    // Replaces the settings of the state `alias` ("win" or "ResultBonus"); the state shows them the
    // next time it is entered. An unknown alias throws "No state for alias " + alias + " found".
    virtual void SetStateSettings(const std::string& alias, std::shared_ptr<LevelResultSettings> settings) = 0;
    // Fires the named transition of the current state ("to_result", "ResultBonus").
    virtual void ExecuteTransition(const std::string& transitionName) = 0;
    // Closes the current state, which then goes on by its own transitions.
    virtual void CloseCurrentState() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ILevelFlow) {
    r.Name("Sprocklet.Game.ILevelFlow").AsInterface();
}

}  // namespace Sprocklet::Game
