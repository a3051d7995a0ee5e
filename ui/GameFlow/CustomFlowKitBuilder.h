#pragma once
// Builds the game's whole screen flow on a sequencer: fourteen states with their screens, show
// reasons, settings and music, and every transition with its alias, exit type and condition. Built
// once at start-up; it enters no state. The game root (IGameRootFlow) and the parts of the folders
// above (IFlowGraphParts) are taken from the service registry; a missing one throws.
#include <memory>

#include "ui/FlowKit/ISequencer.h"
#include "ui/GameFlow/IFlowGraphParts.h"
#include "ui/GameFlow/IGameRootFlow.h"

class CustomFlowKitBuilder {
public:
    static void BuildVellmark(Modules::UiKit::FlowKit::ISequencer& sequencer);
    // The level service starts the current level.
    static void StartLevel();
};
