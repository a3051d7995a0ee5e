#include "builder/Sequences/Steps/DestroyZeroBuildingSequenceStep.h"

#include "engine/core/base/Log.h"

namespace Modules::UiKit::Builder {

void DestroyZeroBuildingSequenceStep::Run() {
    if (!itemGroup) {
        engine::Log::Error("DestroyZeroBuildingSequenceStep: the item group is gone; the show goes on");
        FireCompletedEvent();
        return;
    }
    // The finish may come after the step is gone: it checks the step's lifetime first.
    itemGroup->PlayZeroBuildingDestroying([this, alive = Lifetime()] {
        if (alive.IsAlive()) FireCompletedEvent();
    });
}

}  // namespace Modules::UiKit::Builder
