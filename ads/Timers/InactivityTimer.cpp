/*
 * Counts idle time frame by frame, and runs one-shot countdowns that their owner advances. The
 * pointer source is a single function shared by the whole program.
 */
#include "ads/Timers/InactivityTimer.h"

#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"

namespace Modules::Advertising {

namespace {
// A function-local static is built on first use, so a source can be set before any timer exists.
std::function<bool()>& PointerHeldSource() {
    static std::function<bool()> source;
    return source;
}
}  // namespace

void InactivityTimer::SetPointerHeldSource(std::function<bool()> source) {
    PointerHeldSource() = std::move(source);
}

void InactivityTimer::OnUpdate() {
    const auto& held = PointerHeldSource();
    if (held && held()) {
        // Returns before the condition is asked, so a held pointer resets the time even while
        // UpdateTimerCondition is false.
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
        // Zero is stored before the callback runs: 0.1 left with a delay of 0.25 reads as 0, not
        // -0.15, and the guard above stops later updates from firing again.
        remainingTime = 0.f;
        if (completeCallback) completeCallback();
    }
}

}  // namespace Modules::Advertising
