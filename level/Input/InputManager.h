#pragma once
// The full-screen touch receiver on the GUI canvas: gets the event system's pointer and drag events
// for the whole screen and raises them again. Switching input off, or a release it never got, closes
// an open press with a drag end and a pointer up of its own (flagged as synthesized).
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventHandlers.h"
#include "services/Interfaces/IInputService.h"

namespace Sprocklet::Input {

class InputManager : public engine::content::SerializedComponent<InputManager>,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerDownHandler {
public:
    using PointerEvent = IInputService::PointerEvent;

    PointerEvent OnPointerSetUp;
    PointerEvent OnPointerSetDown;
    PointerEvent OnDragBegin;
    PointerEvent OnDragged;
    PointerEvent OnDragEnd;

    // The full-screen image whose enabled flag decides whether the receiver gets pointer events.
    engine::scene::Ref<engine::ui::Graphic> inputReceivingObject;

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;

    void ChangeInputState(bool canSend);
    bool IsPointerDown() const { return isPointerDown; }

protected:
    void OnUpdate() override;

private:
    void ClosePress();

    bool isPointerDown = false;
    // After a press was closed here, its late events from the event system are not raised again.
    bool isPressClosed = false;
};

ENGINE_DECLARE_TYPE(InputManager);

}  // namespace Sprocklet::Input
