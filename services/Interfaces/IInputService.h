#pragma once
// The puzzle's touch input: pointer and drag events of the full-screen receiver, and the hose
// dragging state the puzzle writes and sand digging reads. The level runtime implements it.
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Input {

// The touch as the handlers see it, in screen pixels.
struct PointerEventData {
    engine::Vector2 position;
    engine::Vector2 pressPosition;
    // Set on the drag end and pointer up that the receiver raises itself to close a press (input
    // switched off, or a release it never got): they carry no real touch position.
    bool isSynthesized = false;
};

class IInputService {
public:
    using PointerEvent = engine::Event<const PointerEventData&>;

    virtual ~IInputService() = default;

    virtual PointerEvent& OnPointerUp() = 0;
    virtual PointerEvent& OnPointerDown() = 0;
    virtual PointerEvent& OnDragBegin() = 0;
    // Raised on every movement of a drag.
    virtual PointerEvent& OnDrag() = 0;
    virtual PointerEvent& OnDragEnd() = 0;
    virtual bool IsDraggingHose() const = 0;
    virtual void SetIsDraggingHose(bool value) = 0;
    virtual engine::Vector3 CurrentHosePosition() const = 0;
    virtual void SetCurrentHosePosition(engine::Vector3 value) = 0;
    virtual void ChangeInputState(bool canSend) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IInputService) {
    r.Name("Sprocklet.Input.IInputService").AsInterface();
}

}  // namespace Sprocklet::Input
