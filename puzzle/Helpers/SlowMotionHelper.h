#pragma once
// A short slow motion: the time scale eases to 0.3, holds, and eases back to 1. Its tweens die with it.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "services/Prefs/ITimeService.h"

namespace Vexo::HelperClasses {

class SlowMotionHelper {
public:
    static constexpr float SetDuration = 0.2f;

    SlowMotionHelper();
    SlowMotionHelper(const SlowMotionHelper&) = delete;
    SlowMotionHelper& operator=(const SlowMotionHelper&) = delete;

    void Run(float setDuration = SetDuration);
    // Kills the helper's tweens and puts the time scale back to 1.
    void Clear();
    // The time scale and the fixed step (timeScale x 0.02) together.
    void SetTimeScale(float timeScale);

    std::shared_ptr<Vexo::Services::ITimeService> timeService;

private:
    engine::LifetimeAnchor anchor;
};

}  // namespace Vexo::HelperClasses
