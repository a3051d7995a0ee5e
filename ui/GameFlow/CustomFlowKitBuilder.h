#pragma once
// Builds the game's whole screen flow on a sequencer: fourteen states with their screens, show
// reasons, settings and music, and every transition with its alias, exit type and condition. Built
// once at start-up; it enters no state.
#include <memory>

#include "ui/FlowKit/ISequencer.h"
#include "ui/GameFlow/IFlowGraphParts.h"
#include "ui/GameFlow/IGameRootFlow.h"

class CustomFlowKitBuilder {
public:
    static void BuildVellmark(Modules::UiKit::FlowKit::ISequencer& sequencer, std::shared_ptr<IGameRootFlow> root,
                              std::shared_ptr<IFlowGraphParts> parts);
    // The level service starts the current level.
    static void StartLevel();
};
