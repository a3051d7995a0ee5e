#pragma once
// How long the player has not touched the screen. Every idle frame adds the scaled frame time and
// ticks the listeners, who compare InactivityTime with their own delays; a held primary pointer
// keeps the time at 0 and ticks nothing.
#include <functional>

#include "engine/core/meta/Event.h"
#include "util/HelperClasses/SingletonScenelet.h"

namespace Modules::Advertising {

class InactivityTimer : public General::HelperClasses::SingletonScenelet<InactivityTimer> {
public:
    engine::Event<> OnUpdateInactivityTimer;
    // When set and false, the timer neither advances nor ticks.
    std::function<bool()> UpdateTimerCondition;

    float InactivityTime() const { return inactivityTime; }
    void ResetInactivityTimer() { inactivityTime = 0.f; }

    // Where the primary pointer's held state is read from (the engine's input by default).
    static void SetPointerHeldSource(std::function<bool()> source);

protected:
    void OnUpdate() override;

private:
    float inactivityTime = 0.f;
};

// A one-shot countdown advanced by its owner.
class SimpleTimer {
public:
    SimpleTimer(float duration, std::function<void()> callback);

    // A duration of about 0 runs the callback at once.
    void ResetTimer(float duration, std::function<void()> callback);
    void CustomUpdate(float delay);

    float RemainingTime() const { return remainingTime; }
    void SetRemainingTime(float value) { remainingTime = value; }

private:
    std::function<void()> completeCallback;
    float remainingTime = 0.f;
};

}  // namespace Modules::Advertising
