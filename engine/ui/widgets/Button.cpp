/*
 * Registers the button type and turns a click into onClick, checking liveness at click time.
 */
#include "engine/ui/widgets/Button.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Button) {
    r.Name("engine.ui.Button").Base<Selectable>();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
