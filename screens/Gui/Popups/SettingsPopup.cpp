/*
 * Lets the base popup handle each tap on its toggles and privacy button, then sends one action
 * name to the settings events. Without an event service nothing is sent, though the base handler
 * has already run.
 */
#include "screens/Gui/Popups/SettingsPopup.h"

#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(SettingsPopup) {
    r.Name("Modules.UiKit.SettingsPopup").Base<SettingsPopupBase>();
}

void SettingsPopup::Send(const char* action) {
    if (auto events = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>())
        events->SettingsEvents().Send(action);
}

void SettingsPopup::PrivacyButton_OnClick() {
    SettingsPopupBase::PrivacyButton_OnClick();
    Send("show_privacy");
}

void SettingsPopup::VibrationButton_OnClick() {
    SettingsPopupBase::VibrationButton_OnClick();
    // Read after the base handler, so the name reports the state that handler left.
    Send(IsVibrationEnabled() ? "vibration_on" : "vibration_off");
}

void SettingsPopup::MusicButton_OnClick() {
    SettingsPopupBase::MusicButton_OnClick();
    Send(IsMusicEnabled() ? "music_on" : "music_off");
}

void SettingsPopup::SoundButton_OnClick() {
    SettingsPopupBase::SoundButton_OnClick();
    Send(IsSoundEnabled() ? "sound_on" : "sound_off");
}

}  // namespace Modules::UiKit
