/*
 * Swaps a tab button's background and icon between two authored sprite sets and toggles its badge.
 * State(value) drops repeats and passes the rest to SetState, which stores the state and changes
 * the sprites. The badge is independent of the state.
 */
#include "screens/Gui/Shop/ShopTabButtonHandler.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ShopTabButtonState) {
    r.Name("Vexo.Gui.ShopTabButtonState");
    r.Value("Inactive", ShopTabButtonState::Inactive).Value("Active", ShopTabButtonState::Active);
}

ENGINE_REGISTER_TYPE(ShopTabButtonHandler::ShopTabButtonSettings) {
    using S = ShopTabButtonHandler::ShopTabButtonSettings;
    r.Name("Vexo.Gui.ShopTabButtonHandler.ShopTabButtonSettings");
    r.Field("background", &S::background).Field("icon", &S::icon);
}

ENGINE_REGISTER_TYPE(ShopTabButtonHandler) {
    r.Name("Vexo.Gui.ShopTabButtonHandler").Base<engine::scene::Component>();
    r.Field("button", &ShopTabButtonHandler::button)
        .Field("background", &ShopTabButtonHandler::background)
        .Field("icon", &ShopTabButtonHandler::icon)
        .Field("newAvailableIcon", &ShopTabButtonHandler::newAvailableIcon)
        .Field("activeStateSettings", &ShopTabButtonHandler::activeStateSettings)
        .Field("inactiveStateSettings", &ShopTabButtonHandler::inactiveStateSettings)
        .Field("currentState", &ShopTabButtonHandler::currentState);
}

// currentState starts as Inactive, so the comparison alone would drop a first State(Inactive) and
// leave the authored sprites showing. While isInitialized is false the call still reaches
// SetState; the flag is set from outside, after that first call.
void ShopTabButtonHandler::State(ShopTabButtonState value) {
    if (value != currentState || !isInitialized) SetState(value);
}

void ShopTabButtonHandler::SetState(ShopTabButtonState state) {
    currentState = state;
    const auto& settings = state == ShopTabButtonState::Active ? activeStateSettings : inactiveStateSettings;
    // Both images are optional: an unset reference is skipped, and currentState has changed
    // regardless.
    if (auto* image = background.Get()) image->SetSprite(settings.background);
    if (auto* image = icon.Get()) image->SetSprite(settings.icon);
}

void ShopTabButtonHandler::UpdateContent(bool isNewItemAvailable) {
    if (auto* badge = newAvailableIcon.Get()) badge->GetSceneObject().SetActive(isNewItemAvailable);
}

}  // namespace Vexo::Gui
