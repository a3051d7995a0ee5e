#include "ads/Timers/InactivityTimer.h"

#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"

namespace Modules::Advertising {

void InactivityTimer::OnUpdate() {
    // Button 0 is also the first touch.
    if (engine::input::Input::GetMouseButton(0)) {
        inactivityTime = 0.f;
        return;
    }
    if (UpdateTimerCondition && !UpdateTimerCondition()) return;
    inactivityTime += engine::Time::DeltaTime();
    OnUpdateInactivityTimer.Raise();
}

ENGINE_REGISTER_TYPE(InactivityTimer) {
    r.Name("Modules.Advertising.InactivityTimer");
}

SimpleTimer::SimpleTimer(float duration, std::function<void()> callback) {
    ResetTimer(duration, std::move(callback));
}

void SimpleTimer::ResetTimer(float duration, std::function<void()> callback) {
    remainingTime = duration;
    completeCallback = std::move(callback);
    if (engine::Mathf::Approximately(duration, 0.f) && completeCallback) completeCallback();
}

void SimpleTimer::CustomUpdate(float delay) {
    if (!(remainingTime > 0.f)) return;
    remainingTime -= delay;
    if (remainingTime <= 0.f) {
        remainingTime = 0.f;
        if (completeCallback) completeCallback();
    }
}

}  // namespace Modules::Advertising
