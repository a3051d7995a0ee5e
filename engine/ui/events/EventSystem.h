#pragma once
// The event system: once per frame, after the input system, it turns the frame's pointer events
// into handler calls on the objects under the pointer (see engine/ui/README.md for the rules).
// One is current: the first live one. Disabling it while a press is open ends that press (drag
// end, then up) so no widget stays pressed.
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine::ui {

class EventSystem : public scene::Cloneable<EventSystem> {
public:
    // The first live event system, or null.
    static EventSystem* Current();

    // Pixels the pointer must move from the press before a drag begins.
    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Every raycaster's hits at the record's position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    // Whether a raycaster hits something under the pointer's current position.
    bool IsPointerOverGameObject() const;

    scene::SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(scene::SceneObject* selected);

    // The pointer's record, the one handlers get.
    const PointerEventData& Pointer() const { return pointer_; }
    // Whether a press is open (between down and up).
    bool IsPressing() const { return pressing_; }

    // Handles one event now (the frame hook calls it for each of the frame's events).
    void Process(const input::InputEvent& event);

    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_FRIEND(EventSystem);

    RaycastResult RaycastAt(const Vector2& position) const;
    void MovePointer(const Vector2& position);
    void PointerDown();
    void PointerMoved();
    void PointerUp();
    void ProcessDrag();
    // Ends an open press: drop and drag end (when dragging), up, then click (when asked and eligible).
    void ReleasePress(scene::SceneObject* releasedOver, bool allowClick);
    void UpdateHover(scene::SceneObject* newEnter);

    int pixelDragThreshold_ = 10;
    PointerEventData pointer_;
    bool pressing_ = false;
    std::vector<Ref<scene::SceneObject>> hovered_;
    Ref<scene::SceneObject> selected_;
};

ENGINE_DECLARE_TYPE(EventSystem);

}  // namespace engine::ui
