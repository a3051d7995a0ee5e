#pragma once
// Sits beside the shop's scroll view and reports when a drag begins and ends, and how long the
// current touch has lasted.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/events/EventHandlers.h"

namespace Vexo::Gui {

class ScrollRectHandler : public engine::content::SerializedComponent<ScrollRectHandler>,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IEndDragHandler {
public:
    ScrollRectHandler() = default;
    ScrollRectHandler(const ScrollRectHandler&) = delete;  // cloned from its registered fields

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    bool IsDragging() const { return isDragging; }
    // A different value is stored and raises OnDragStateChanged.
    void SetIsDragging(bool value);
    float LastTouchDuration() const { return lastTouchDuration; }

    engine::Event<bool> OnDragStateChanged;

protected:
    void OnUpdate() override;

private:
    bool isDragging = false;
    float lastTouchDuration = 0.f;
};

ENGINE_DECLARE_TYPE(ScrollRectHandler);

}  // namespace Vexo::Gui
