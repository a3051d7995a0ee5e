/*
 * Turns the UI's begin and end drag callbacks into one change event and adds up frame time while a
 * drag lasts.
 */
#include "screens/Gui/Shop/ScrollRectHandler.h"

#include "engine/core/base/Time.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(ScrollRectHandler) {
    r.Name("Vexo.Gui.ScrollRectHandler").Base<engine::scene::Component>();
}

void ScrollRectHandler::OnBeginDrag(engine::ui::PointerEventData&) {
    // Reset before the event is raised, so a listener reads zero; the end of a drag keeps the
    // total.
    lastTouchDuration = 0.f;
    SetIsDragging(true);
}

void ScrollRectHandler::OnEndDrag(engine::ui::PointerEventData&) {
    SetIsDragging(false);
}

void ScrollRectHandler::SetIsDragging(bool value) {
    if (value == isDragging) return;
    isDragging = value;
    OnDragStateChanged.Raise(value);
}

void ScrollRectHandler::OnUpdate() {
    if (isDragging) lastTouchDuration += engine::Time::DeltaTime();
}

}  // namespace Vexo::Gui
