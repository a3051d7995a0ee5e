/*
 * Checks haptic requests and passes valid ones to the installed backend, while one per-run state
 * remembers the strength and end time of the continuous vibration. Vibrate sets that state, Stop
 * clears it, and Update drops the strength once the end time has passed. The queries compare with
 * the clock themselves, so they are right between updates too.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"

namespace engine::haptics {

namespace {

// The run's haptics state (a per-run system: Systems::Reset starts it afresh).
struct HapticsState {
    std::shared_ptr<IHapticsBackend> backend = std::make_shared<DesktopHapticsBackend>();
    int amplitude = 0;
    double endsAt = 0.0;  // unscaled seconds since start-up
    int64_t lastUpdateFrame = -1;

    bool Vibrating() const { return amplitude > 0 && Time::UnscaledElapsed() < endsAt; }
};

HapticsState& State() {
    return Systems::Get<HapticsState>();
}

}  // namespace

void Haptics::PlayTransient(HapticFeedback feedback) {
    const int kind = static_cast<int>(feedback);
    // HeavyImpact is the upper bound because it is the last enumerator; a kind added after it
    // would be refused here.
    if (kind < 0 || kind > static_cast<int>(HapticFeedback::HeavyImpact)) {
        Log::Error("Haptics: unknown feedback kind " + std::to_string(kind) + "; nothing played");
        return;
    }
    State().backend->PlayTransient(feedback);
}

void Haptics::Vibrate(int amplitude, float seconds) {
    if (amplitude < 0 || amplitude > 255) {
        Log::Error("Haptics: amplitude " + std::to_string(amplitude) + " is outside 0..255; clamped");
        amplitude = std::clamp(amplitude, 0, 255);
    }
    // The finite test also catches NaN, which would pass the comparison with 0.
    if (!std::isfinite(seconds) || seconds <= 0.f) {
        Log::Warning("Haptics: a vibration needs a duration above 0 s; stopped instead");
        Stop();
        return;
    }
    if (amplitude == 0) {
        Stop();
        return;
    }
    HapticsState& s = State();
    s.amplitude = amplitude;
    s.endsAt = Time::UnscaledElapsed() + seconds;
    s.backend->StartContinuous(amplitude, seconds);
}

void Haptics::Stop() {
    HapticsState& s = State();
    s.amplitude = 0;
    s.endsAt = 0.0;
    s.backend->StopContinuous();
}

void Haptics::Update() {
    HapticsState& s = State();
    // The frame is recorded before the early returns, so the backend is fed at most once a frame.
    if (s.lastUpdateFrame == Time::FrameCount()) return;
    s.lastUpdateFrame = Time::FrameCount();
    if (s.amplitude == 0) return;
    if (!s.Vibrating()) {
        s.amplitude = 0;  // the motor stops by itself once its duration is up
        return;
    }
    s.backend->Update();
}

bool Haptics::IsVibrating() {
    // TryGet keeps a mere query from creating the state; no state means nothing vibrates.
    const HapticsState* s = Systems::TryGet<HapticsState>();
    return s && s->Vibrating();
}

int Haptics::CurrentAmplitude() {
    // The pointer needs no null test, as IsVibrating is true only when the state exists.
    return IsVibrating() ? Systems::TryGet<HapticsState>()->amplitude : 0;
}

void Haptics::SetBackend(std::shared_ptr<IHapticsBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_shared<DesktopHapticsBackend>();
}

IHapticsBackend& Haptics::Backend() {
    return *State().backend;
}

}  // namespace engine::haptics
