/*
 * Adds one to the stored run count and closes the state.
 */
#include "ui/FlowKit/RunsCounterState.h"

#include "foundation/State/DataStateService.h"

namespace Modules::UiKit::FlowKit {

void RunsCounterState::OnEnter() {
    const std::shared_ptr<General::IDataStateService> service = data ? data : General::DataStateService::Instance();
    const int runs = service->Get<int>(RUNS_KEY, 0);
    // Written before CloseState, so whatever follows reads a count that includes this run: the
    // first reads 0 and stores 1.
    service->Set(RUNS_KEY, runs + 1, true);
    CloseState();
}

ENGINE_REGISTER_TYPE(RunsCounterState) {
    r.Name("Modules.UiKit.FlowKit.RunsCounterState").Base<SequencerState>();
}

}  // namespace Modules::UiKit::FlowKit
