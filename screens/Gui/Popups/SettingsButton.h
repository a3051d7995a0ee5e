#pragma once
// A button on any screen that opens the popup "Settings" (reason "settings_click").
#include "engine/content/SerializedComponent.h"
#include "engine/ui/widgets/Button.h"

namespace Sprocklet::Gui {

class SettingsButton : public engine::content::SerializedComponent<SettingsButton> {
public:
    static constexpr const char* ShowReason = "settings_click";

    SettingsButton() = default;
    SettingsButton(const SettingsButton&) = delete;  // cloned from its registered fields

    engine::Ref<engine::ui::Button> settingsButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
};

ENGINE_DECLARE_TYPE(SettingsButton);
}  // namespace Sprocklet::Gui
