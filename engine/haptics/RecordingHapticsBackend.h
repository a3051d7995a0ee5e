#pragma once
// A haptics backend for tests: every request in order, with its kind, amplitude, duration and the
// unscaled frame time it came at.
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine::haptics {

class RecordingHapticsBackend final : public IHapticsBackend {
public:
    enum class Kind { Transient, Continuous, Stop };
    struct Entry {
        Kind kind;
        HapticFeedback feedback = HapticFeedback::Selection;  // Transient
        int amplitude = 0;                                    // Continuous
        float seconds = 0.f;                                  // Continuous
        double at = 0.0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    void PlayTransient(HapticFeedback feedback) override;
    void StartContinuous(int amplitude, float seconds) override;
    void StopContinuous() override;
    void Update() override { ++updates_; }

    const std::vector<Entry>& Entries() const { return entries_; }
    int UpdateCount() const { return updates_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    int updates_ = 0;
};

}  // namespace engine::haptics
