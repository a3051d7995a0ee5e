#pragma once
// The tutorial caption of the game screens, placed under a segment's tutorial text root or the
// active screen. The screens implement it on the component of their caption template.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {

class ITutorialAnnouncer {
public:
    static constexpr const char* BlueprintPath = "Blueprints/Gui/Tutorial/TutorAnnouncer";

    virtual ~ITutorialAnnouncer() = default;
    // Shows the translated key in upper case (font size at most maxTextSize), fades it in, and after
    // `delay` pulses it, bounceTime per half, until Stop.
    virtual void Initialize(const std::string& text, float delay, float maxTextSize, float bounceTime) = 0;
    virtual void Stop() = 0;
    // A paused caption stops pulsing until unpaused; a caption without a pulse of its own ignores it.
    virtual void SetPauseState(bool /*isPaused*/) {}
};

ENGINE_REGISTER_TYPE_INLINE(ITutorialAnnouncer) {
    r.Name("Sprocklet.Pipes.ITutorialAnnouncer").AsInterface();
}

}  // namespace Sprocklet::Pipes
