/*
 * Writes each haptic request as a line of the engine log, using the feedback kind's name for
 * transients.
 */
#include "engine/haptics/HapticsBackend.h"

#include <cstdio>

#include "engine/core/base/Log.h"

namespace engine::haptics {

const char* ToString(HapticFeedback feedback) {
    switch (feedback) {
        case HapticFeedback::Selection:
            return "Selection";
        case HapticFeedback::Success:
            return "Success";
        case HapticFeedback::Warning:
            return "Warning";
        case HapticFeedback::Failure:
            return "Failure";
        case HapticFeedback::LightImpact:
            return "LightImpact";
        case HapticFeedback::MediumImpact:
            return "MediumImpact";
        case HapticFeedback::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, so the caller still gets a usable string.
    return "Selection";
}

void DesktopHapticsBackend::PlayTransient(HapticFeedback feedback) {
    Log::Info(std::string("Haptics: ") + ToString(feedback));
}

void DesktopHapticsBackend::StartContinuous(int amplitude, float seconds) {
    // The longest int and float print as 86 characters in this format, so 96 leaves room; a longer
    // format needs a new count.
    char text[96];
    std::snprintf(text, sizeof text, "Haptics: vibrate at %d/255 for %.3f s", amplitude, seconds);
    Log::Info(text);
}

void DesktopHapticsBackend::StopContinuous() {
    Log::Info("Haptics: stop");
}

}  // namespace engine::haptics
