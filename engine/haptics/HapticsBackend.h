#pragma once
// What plays haptics: a phone's motor, or on a desktop (which has none) a log, or a recorder in
// tests. The Haptics facade validates requests and keeps the continuous vibration's timing.
#include <string>

namespace engine::haptics {

// Transient feedback patterns.
enum class HapticFeedback { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

const char* ToString(HapticFeedback feedback);

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void PlayTransient(HapticFeedback feedback) = 0;
    // Amplitude 1..255 for `seconds` seconds; replaces a vibration still running.
    virtual void StartContinuous(int amplitude, float seconds) = 0;
    virtual void StopContinuous() = 0;
    // Once a frame while a continuous vibration runs (patterns that need per-frame feeding).
    virtual void Update() {}
};

// A desktop has no motor: each request is an info line in the engine log.
class DesktopHapticsBackend final : public IHapticsBackend {
public:
    void PlayTransient(HapticFeedback feedback) override;
    void StartContinuous(int amplitude, float seconds) override;
    void StopContinuous() override;
};

}  // namespace engine::haptics
