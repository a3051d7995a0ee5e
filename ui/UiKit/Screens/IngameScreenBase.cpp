/*
 * Connects the settings and home buttons to their virtual click handlers while the screen is
 * enabled. OnEnable adds the listeners after the base screen's own enabling, and OnDisable takes
 * the same two off again, so a screen that is switched off and on does not run a handler twice per
 * click.
 */
#include "ui/UiKit/Screens/IngameScreenBase.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(IngameScreenBase) {
    r.Name("Modules.UiKit.IngameScreenBase").Base<UiScreen>();
    r.Field("progressBar", &IngameScreenBase::progressBar)
        .Field("settingsButton", &IngameScreenBase::settingsButton)
        .Field("homeButton", &IngameScreenBase::homeButton)
        .Field("keyComponents", &IngameScreenBase::keyComponents);
}

void IngameScreenBase::OnEnable() {
    UiScreen::OnEnable();
    if (auto* button = settingsButton.Get())
        button->onClick.AddListener(GetOwner(),
                                    engine::Delegate<void()>(this, &IngameScreenBase::SettingsButton_OnClick));
    if (auto* button = homeButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &IngameScreenBase::HomeButton_OnClick));
}

void IngameScreenBase::OnDisable() {
    UiScreen::OnDisable();
    // Removal names the listener by the same object and method that OnEnable passed, so the two
    // functions have to be changed together.
    if (auto* button = settingsButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &IngameScreenBase::SettingsButton_OnClick));
    if (auto* button = homeButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &IngameScreenBase::HomeButton_OnClick));
}

}  // namespace Modules::UiKit
