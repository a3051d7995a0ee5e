#pragma once
// Haptics for the run: transient feedback of a kind, and a continuous vibration of an amplitude
// (0..255; the game uses LightAmplitude 40, MediumAmplitude 120, HeavyAmplitude 255) for a duration
// of unscaled time. Update() is the per-frame hook: callers that drive vibrations call it once a
// frame; it feeds the backend and ends a vibration whose time is up. The backend is the desktop log
// unless one is installed (tests install a RecordingHapticsBackend). Main thread only.
#include <memory>

#include "engine/haptics/HapticsBackend.h"

namespace engine::haptics {

class Haptics {
public:
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyAmplitude = 255;

    static void PlayTransient(HapticFeedback feedback);
    // Amplitudes outside 0..255 are clamped with an error logged; amplitude 0 or a duration that is
    // not above 0 stops any vibration instead (a warning for a bad duration).
    static void Vibrate(int amplitude, float seconds);
    static void Stop();
    // Once a frame; a second call in the same frame does nothing.
    static void Update();

    // A continuous vibration is running (its duration has not passed on the unscaled clock).
    static bool IsVibrating();
    static int CurrentAmplitude();

    // For the run (a fresh test world starts with the desktop backend again); null restores it.
    static void SetBackend(std::shared_ptr<IHapticsBackend> backend);
    static IHapticsBackend& Backend();
};

}  // namespace engine::haptics
