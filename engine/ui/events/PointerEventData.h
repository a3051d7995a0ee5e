#pragma once
// The record of one pointer's press as the event system tracks it: where it is and was pressed,
// how far it moved this event, and which objects got the press, the drag and the hover. A freshly
// made record has zero position and movement and no targets.
#include "engine/core/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine::ui {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Vector2 scrollDelta;
    Ref<scene::SceneObject> pointerEnter;
    Ref<scene::SceneObject> pointerPress;     // the handler that got the down (and will get up and click)
    Ref<scene::SceneObject> rawPointerPress;  // the object hit when it went down
    Ref<scene::SceneObject> lastPress;
    Ref<scene::SceneObject> pointerDrag;  // the drag handler found at the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    bool used = false;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.f; }
    void Use() { used = true; }
    bool Used() const { return used; }
};

}  // namespace engine::ui
