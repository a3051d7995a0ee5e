#pragma once
// The in-game screen's settings of the game's flow: home leaves for the menu at once; restart replays
// the level behind the wave fade (the transition runs once the screen is covered).
#include <functional>

#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/ISequencer.h"

class IngameScreenSettings : public Modules::UiKit::FlowKit::IScreenSettings {
public:
    // The sequencer owns the state that holds these settings, so it outlives them.
    explicit IngameScreenSettings(Modules::UiKit::FlowKit::ISequencer& sequencer);

    std::function<void()> OnHomeButtonPressed;
    std::function<void()> OnRestartPressed;
};

ENGINE_REGISTER_TYPE_INLINE(IngameScreenSettings) {
    r.Name("IngameScreenSettings").Interface<Modules::UiKit::FlowKit::IScreenSettings>();
}
