#pragma once
// The run's trace file (`--trace FILE`): one line per flow state entered, per level and segment start
// and finish with its result, and per progress checkpoint (stored level and balances), each flushed at once so
// a killed run leaves every line it reported.
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/base/Lifetime.h"
#include "ui/FlowKit/ISequencer.h"

namespace app {

class RunTrace {
public:
    // Null, with the reason on stderr, when the file cannot be opened.
    static std::unique_ptr<RunTrace> Open(const std::string& path);

    // Traces the level events of the game locator from now on.
    void AttachLevelEvents();
    // Traces the states the flow enters from now on.
    void AttachFlow(Modules::UiKit::FlowKit::ISequencer& sequencer);
    // "checkpoint level=<stored level> money=<coins> keys=<keys>".
    void Checkpoint();
    void Line(const std::string& text);

private:
    explicit RunTrace(std::ofstream out) : out(std::move(out)) {}

    std::ofstream out;
    engine::LifetimeAnchor lifetime;
};

}  // namespace app
