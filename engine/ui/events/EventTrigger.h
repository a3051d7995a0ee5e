#pragma once
// EventTrigger: a component whose list of entries (an event kind and its callback) receives the
// pointer events of its object. The list may change at any time, also from inside a callback: a
// dispatch walks a snapshot of it.
#include <memory>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/widgets/UiEvent.h"

namespace engine::ui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    Select,
    Deselect,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag
};

class EventTrigger : public scene::Cloneable<EventTrigger>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<PointerEventData&> callback;
    };

    EventTrigger() = default;
    // A copy gets entries of the same kinds with no listeners (callbacks belong to their object).
    EventTrigger(const EventTrigger& other);

    std::vector<std::shared_ptr<Entry>>& Triggers() { return triggers_; }
    // Appends an entry for `id` and answers it.
    Entry& AddEntry(EventTriggerType id);

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(PointerEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(PointerEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }

private:
    void Run(EventTriggerType id, PointerEventData& eventData);

    std::vector<std::shared_ptr<Entry>> triggers_;
};

ENGINE_DECLARE_TYPE(EventTriggerType);
ENGINE_DECLARE_TYPE(EventTrigger);

}  // namespace engine::ui
