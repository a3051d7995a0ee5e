/*
 * Ties the close buttons to the enabled state and the popup events to the first frame and
 * destruction, so merely disabling a popup announces no close.
 */
#include "screens/Gui/Popups/PopupBase.h"

namespace Vexo::Gui {
ENGINE_REGISTER_TYPE(PopupBase) {
    using B = Vexo::Gui::PopupBase;
    r.Name("Vexo.Gui.PopupBase").Base<engine::scene::Component>();
    r.Field("closeButtons", &B::closeButtons).Field("popupType", &B::popupType);
}

void PopupBase::OnEnable() {
    for (const auto& button : closeButtons)
        if (auto* b = button.Get())
            b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &PopupBase::CloseClicked));
}

void PopupBase::OnDisable() {
    // Must name the same object and method as in OnEnable to match; otherwise each re-enable would
    // add another listener.
    for (const auto& button : closeButtons)
        if (auto* b = button.Get()) b->onClick.RemoveListener(engine::Delegate<void()>(this, &PopupBase::CloseClicked));
}

void PopupBase::OnFirstFrame() {
    OnShowPopup().Raise(popupType);
}

void PopupBase::OnDestroy() {
    OnClosePopup().Raise(popupType);
}

}  // namespace Vexo::Gui
