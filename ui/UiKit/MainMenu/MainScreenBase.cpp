/*
 * Connects the play button to an overridable handler for as long as the screen is enabled.
 */
#include "ui/UiKit/MainMenu/MainScreenBase.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(MainScreenBase) {
    r.Name("Modules.UiKit.MainScreenBase").Base<UiScreen>();
    r.Field("playButton", &MainScreenBase::playButton);
}

void MainScreenBase::OnEnable() {
    UiScreen::OnEnable();
    // The handler is virtual, so the delegate reaches a derived screen's override. OnDisable
    // removes an equal delegate, which keeps repeated enabling from stacking listeners.
    if (auto* button = playButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &MainScreenBase::PlayButton_OnClick));
}

void MainScreenBase::OnDisable() {
    if (auto* button = playButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &MainScreenBase::PlayButton_OnClick));
    UiScreen::OnDisable();
}

}  // namespace Modules::UiKit
