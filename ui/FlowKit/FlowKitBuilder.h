#pragma once
// The kit's template of the screen flow, for a game that builds its flow from the kit: a loader state
// that runs the start-up queue, the runs counter, the menu with its sub-screens, the level and the meta
// chain after a win (builder unlock, chests, power meter, three-item shop, roulette) back to the menu.
// The reward screens' settings and the builder states are made by registered type name (they live
// above the kit); a type not registered logs an error and its state gets no settings (a builder state
// then is a plain state).
#include <memory>

#include "ui/FlowKit/ISequencer.h"

namespace Modules::UiKit::FlowKit {

class FlowKitBuilder {
public:
    // Builds the template graph on the sequencer; enters nothing.
    static void BuildSprocklet(const std::shared_ptr<ISequencer>& sequencer);
};

}  // namespace Modules::UiKit::FlowKit
