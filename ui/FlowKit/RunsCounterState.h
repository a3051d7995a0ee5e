#pragma once
// The flow's first state: counts the application runs under "app.runs" and closes itself at once
// (no enter event, no screen), so its transitions decide where the run goes.
#include <memory>

#include "foundation/State/IDataStateService.h"
#include "ui/FlowKit/SequencerState.h"

namespace Modules::UiKit::FlowKit {

class RunsCounterState : public SequencerState {
public:
    static constexpr const char* RUNS_KEY = "app.runs";

    // Without a data service the process-wide one is used.
    void OnEnter() override;

    // Set by the state's creator.
    std::shared_ptr<General::IDataStateService> data;
};

ENGINE_DECLARE_TYPE(RunsCounterState);

}  // namespace Modules::UiKit::FlowKit
