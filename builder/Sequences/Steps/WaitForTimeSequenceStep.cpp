/*
 * Waits with a tween sequence of one interval and one callback, tagged with this step's address so
 * that Dispose can kill it.
 */
#include "builder/Sequences/Steps/WaitForTimeSequenceStep.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Modules::UiKit::Builder {

void WaitForTimeSequenceStep::Run() {
    engine::tween::NewSequence(Lifetime()).SetId(this).AppendInterval(timeToWaitFor).AppendCallback([this] {
        FireCompletedEvent();
    });
}

void WaitForTimeSequenceStep::Dispose() {
    engine::tween::Kill(this);
}

}  // namespace Modules::UiKit::Builder
