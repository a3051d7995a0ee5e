/*
 * Queues the slow-down, the hold and the recovery as one tween sequence that writes through
 * SetTimeScale.
 */
#include "puzzle/Helpers/SlowMotionHelper.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::HelperClasses {

SlowMotionHelper::SlowMotionHelper() : timeService(Vexo::Services::ServicesHub::Instance().TimeService()) {}

void SlowMotionHelper::Run(float setDuration) {
    const auto getter = [this] { return timeService->TimeScale(); };
    const auto setter = [this](float value) { SetTimeScale(value); };
    // With the default duration the parts last 0.2, 0.3 and 0.2 seconds. The id is what lets Clear
    // find the sequence.
    engine::tween::NewSequence(anchor.GetOwner())
        .Append(engine::tween::To(anchor.GetOwner(), getter, setter, 0.3f, setDuration))
        .AppendInterval(0.3f)
        .Append(engine::tween::To(anchor.GetOwner(), getter, setter, 1.f, setDuration))
        .SetId(this);
}

void SlowMotionHelper::Clear() {
    // Killed first, so that no running tween can overwrite the restored scale.
    engine::tween::Kill(this);
    timeService->SetTimeScale(1.f);
}

void SlowMotionHelper::SetTimeScale(float timeScale) {
    timeService->SetTimeScale(timeScale);
    timeService->SetFixedDeltaTime(timeScale * 0.02f);
}

}  // namespace Vexo::HelperClasses
