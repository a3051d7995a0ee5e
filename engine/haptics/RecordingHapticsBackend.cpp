/*
 * Stores each request as an entry stamped with the unscaled clock; fields that a kind does not use
 * get fixed neutral values, so that comparing whole entries stays predictable.
 */
#include "engine/haptics/RecordingHapticsBackend.h"

#include "engine/core/base/Time.h"

namespace engine::haptics {

void RecordingHapticsBackend::PlayTransient(HapticFeedback feedback) {
    entries_.push_back({Kind::Transient, feedback, 0, 0.f, Time::UnscaledElapsed()});
}

void RecordingHapticsBackend::StartContinuous(int amplitude, float seconds) {
    entries_.push_back({Kind::Continuous, HapticFeedback::Selection, amplitude, seconds, Time::UnscaledElapsed()});
}

void RecordingHapticsBackend::StopContinuous() {
    entries_.push_back({Kind::Stop, HapticFeedback::Selection, 0, 0.f, Time::UnscaledElapsed()});
}

}  // namespace engine::haptics
