/*
 * Turns the UI event system's callbacks into the game's own events, which InputService listens to.
 * A press runs from OnPointerDown to OnPointerUp, or to ClosePress when input is switched off or
 * the button is found released; isPressClosed then holds back the rest of that press.
 */
#include "level/Input/InputManager.h"

#include "engine/input/Input.h"

namespace Sprocklet::Input {

ENGINE_REGISTER_TYPE(InputManager) {
    r.Name("Sprocklet.Input.InputManager").Base<engine::scene::Component>().Constructor<>();
    r.Field("inputReceivingObject", &InputManager::inputReceivingObject);
}

namespace {

PointerEventData Convert(const engine::ui::PointerEventData& data) {
    return PointerEventData{data.position, data.pressPosition, false};
}

}  // namespace

void InputManager::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    if (isPressClosed) return;
    OnDragBegin.Raise(Convert(eventData));
}

void InputManager::OnEndDrag(engine::ui::PointerEventData& eventData) {
    if (isPressClosed) return;
    OnDragEnd.Raise(Convert(eventData));
}

void InputManager::OnDrag(engine::ui::PointerEventData& eventData) {
    if (isPressClosed) return;
    OnDragged.Raise(Convert(eventData));
}

void InputManager::OnPointerUp(engine::ui::PointerEventData& eventData) {
    // The late release of a press that ClosePress already ended: listeners have had their pointer
    // up, so this one only clears the flag.
    if (isPressClosed) {
        isPressClosed = false;
        return;
    }
    isPointerDown = false;
    OnPointerSetUp.Raise(Convert(eventData));
}

void InputManager::OnPointerDown(engine::ui::PointerEventData& eventData) {
    // A new press is let through even if the late release of a closed one never arrived.
    isPressClosed = false;
    isPointerDown = true;
    OnPointerSetDown.Raise(Convert(eventData));
}

void InputManager::ChangeInputState(bool canSend) {
    engine::ui::Graphic* image = inputReceivingObject.Get();
    if (!image) return;
    image->SetEnabled(canSend);
    if (!canSend && isPointerDown) ClosePress();
}

void InputManager::OnUpdate() {
    if (isPointerDown && !engine::input::Input::GetMouseButton(0)) ClosePress();
}

void InputManager::ClosePress() {
    // Both positions are default values here, so listeners must not read them as a place on the
    // screen.
    const PointerEventData synthesized{{}, {}, true};
    isPressClosed = true;
    OnDragEnd.Raise(synthesized);
    isPointerDown = false;
    OnPointerSetUp.Raise(synthesized);
}

}  // namespace Sprocklet::Input
