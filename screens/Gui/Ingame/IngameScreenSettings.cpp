/*
 * Two callbacks drive the flow through a captured sequencer pointer, so neither may run after the
 * sequencer is gone.
 */
#include "screens/Gui/Ingame/IngameScreenSettings.h"

#include "ui/UiKit/Fades/IScreenFade.h"

IngameScreenSettings::IngameScreenSettings(Modules::UiKit::FlowKit::ISequencer& sequencer) {
    auto* flow = &sequencer;
    OnHomeButtonPressed = [flow] { flow->ExecuteTransition("to_main"); };
    OnRestartPressed = [flow] {
        using Modules::UiKit::IScreenFade;
        IScreenFade::FadeInOutOrNow(
            IScreenFade::FadeType::WaveFade, [flow] { flow->ExecuteTransition("to_gameplay"); }, nullptr);
    };
}
