/*
 * Registers the event kinds by name and keeps the entries of an EventTrigger, whose handler
 * overrides all end in Run, which invokes the entries of the matching kind in list order.
 */
#include "engine/ui/events/EventTrigger.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(EventTriggerType) {
    r.Name("engine.ui.EventTriggerType")
        .Value("PointerEnter", EventTriggerType::PointerEnter)
        .Value("PointerExit", EventTriggerType::PointerExit)
        .Value("PointerDown", EventTriggerType::PointerDown)
        .Value("PointerUp", EventTriggerType::PointerUp)
        .Value("PointerClick", EventTriggerType::PointerClick)
        .Value("Drag", EventTriggerType::Drag)
        .Value("Drop", EventTriggerType::Drop)
        .Value("Scroll", EventTriggerType::Scroll)
        .Value("Select", EventTriggerType::Select)
        .Value("Deselect", EventTriggerType::Deselect)
        .Value("InitializePotentialDrag", EventTriggerType::InitializePotentialDrag)
        .Value("BeginDrag", EventTriggerType::BeginDrag)
        .Value("EndDrag", EventTriggerType::EndDrag);
}

ENGINE_REGISTER_TYPE(EventTrigger) {
    r.Name("engine.ui.EventTrigger").Base<scene::Component>();
}

EventTrigger::EventTrigger(const EventTrigger& other) : Cloneable(other) {
    // Triggers() hands out the list for editing, so it may hold null pointers; these are not
    // copied.
    for (const auto& e : other.triggers_)
        if (e) AddEntry(e->eventID);
}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType id) {
    auto entry = std::make_shared<Entry>();
    entry->eventID = id;
    triggers_.push_back(entry);
    return *entry;
}

void EventTrigger::Run(EventTriggerType id, PointerEventData& eventData) {
    // The copied pointers keep each entry alive until the loop ends. An entry removed by a
    // callback still gets its turn, and one added by a callback waits for the next dispatch.
    const std::vector<std::shared_ptr<Entry>> snapshot = triggers_;
    for (const auto& entry : snapshot)
        if (entry && entry->eventID == id) entry->callback.Invoke(eventData);
}

}  // namespace engine::ui
