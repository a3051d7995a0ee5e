#pragma once
// A two-state tab button (its background and icon sprites per state) with a new-item badge. The shop's
// tabs use it, and so do the menu's feature buttons.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

namespace Vexo::Gui {

enum class ShopTabButtonState { Inactive = 0, Active = 1 };
ENGINE_DECLARE_TYPE(ShopTabButtonState);

class ShopTabButtonHandler : public engine::content::SerializedComponent<ShopTabButtonHandler> {
public:
    struct ShopTabButtonSettings {
        std::shared_ptr<engine::render::Sprite> background;
        std::shared_ptr<engine::render::Sprite> icon;
    };

    ShopTabButtonHandler() = default;
    ShopTabButtonHandler(const ShopTabButtonHandler&) = delete;  // cloned from its registered fields

    ShopTabButtonState State() const { return currentState; }
    // The property setter: applies only a different state, or any state before the button is initialized.
    void State(ShopTabButtonState value);
    // Always applies: stores the state and shows its sprites.
    void SetState(ShopTabButtonState state);
    engine::ui::Button* Button() const { return button.Get(); }
    bool IsInitialized() const { return isInitialized; }
    void SetIsInitialized(bool value) { isInitialized = value; }
    // Shows or hides the new-item badge.
    void UpdateContent(bool isNewItemAvailable);

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> newAvailableIcon;
    ShopTabButtonSettings activeStateSettings;
    ShopTabButtonSettings inactiveStateSettings;
    ShopTabButtonState currentState = ShopTabButtonState::Inactive;

private:
    bool isInitialized = false;
};

ENGINE_DECLARE_TYPE(ShopTabButtonHandler::ShopTabButtonSettings);
ENGINE_DECLARE_TYPE(ShopTabButtonHandler);

}  // namespace Vexo::Gui
