/*
 * Listens to its button while enabled and, on a click, asks the UI root's popup manager to show
 * the settings popup.
 */
#include "screens/Gui/Popups/SettingsButton.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Managers/UiPopupManager.h"

namespace Sprocklet::Gui {
ENGINE_REGISTER_TYPE(SettingsButton) {
    r.Name("Sprocklet.Gui.SettingsButton").Base<engine::scene::Component>();
    // The copy constructor is deleted and clones are built from registered fields, so the button
    // reference must be registered to reach them.
    r.Field("settingsButton", &Sprocklet::Gui::SettingsButton::settingsButton);
}

void SettingsButton::OnEnable() {
    if (auto* b = settingsButton.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &SettingsButton::OnClick));
    else
        engine::Log::Warning("Settings button '" + Name() + "' has no button to listen to.");
}

void SettingsButton::OnDisable() {
    if (auto* b = settingsButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &SettingsButton::OnClick));
}

void SettingsButton::OnClick() {
    // Looked up on each click rather than kept, so the button may exist before the UI root does. A
    // missing root and a root without a popup manager end in the same logged error.
    auto ui = Modules::General::Services::GetService<Modules::UiKit::IUiManager>();
    auto* popups = ui ? ui->PopupManager() : nullptr;
    if (!popups) {
        engine::Log::Error("Settings button: no UI root is running; the settings stay closed.");
        return;
    }
    popups->Show(Modules::UiKit::UiPopupType::PopupDefinition(Modules::UiKit::UiPopupType::Settings), ShowReason);
}

}  // namespace Sprocklet::Gui
