#pragma once
// The game's settings popup: the kit popup's toggles and privacy button, each action also reported
// to the game event bus for analytics ("music_off", "show_privacy", ...).
#include "ui/UiKit/Popups/SettingsPopupBase.h"

namespace Modules::UiKit {

class SettingsPopup : public engine::content::SerializedComponent<SettingsPopup, SettingsPopupBase> {
public:
    void PrivacyButton_OnClick() override;
    void VibrationButton_OnClick() override;
    void MusicButton_OnClick() override;
    void SoundButton_OnClick() override;

private:
    static void Send(const char* action);
};

ENGINE_DECLARE_TYPE(SettingsPopup);

}  // namespace Modules::UiKit
