#pragma once
// The game's touch input service: creates the full-screen receiver under the game root's GUI canvas,
// raises its pointer and drag events to every listener of the game, switches input on and off, and
// holds the hose-dragging state that the puzzle writes and sand digging reads.
#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "services/Interfaces/IInputService.h"

namespace Sprocklet::Input {

class InputManager;

class InputService : public IInputService {
public:
    // Without a GUI root or a receiver blueprint the error is logged and no event ever comes.
    InputService();
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    PointerEvent& OnPointerUp() override { return onPointerUp; }
    PointerEvent& OnPointerDown() override { return onPointerDown; }
    PointerEvent& OnDragBegin() override { return onDragBegin; }
    PointerEvent& OnDrag() override { return onDrag; }
    PointerEvent& OnDragEnd() override { return onDragEnd; }
    bool IsDraggingHose() const override { return isDraggingHose; }
    void SetIsDraggingHose(bool value) override { isDraggingHose = value; }
    engine::Vector3 CurrentHosePosition() const override { return currentHosePosition; }
    void SetCurrentHosePosition(engine::Vector3 value) override { currentHosePosition = value; }
    void ChangeInputState(bool canSend) override;

    // The receiver, or null.
    InputManager* Receiver() const { return inputManager.Get(); }

private:
    PointerEvent onPointerUp;
    PointerEvent onPointerDown;
    PointerEvent onDragBegin;
    PointerEvent onDrag;
    PointerEvent onDragEnd;
    bool isDraggingHose = false;
    engine::Vector3 currentHosePosition;
    engine::scene::Ref<InputManager> inputManager;
    engine::LifetimeAnchor lifetime;
};

ENGINE_DECLARE_TYPE(InputService);

}  // namespace Sprocklet::Input
