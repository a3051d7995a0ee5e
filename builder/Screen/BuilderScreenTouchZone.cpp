/*
 * Turns pointer down and up on an event trigger into paired touch calls on the builder events. The
 * isTouching flag keeps the pairs matched, whichever of pointer up or disable ends the touch.
 */
#include "builder/Screen/BuilderScreenTouchZone.h"

#include "builder/Service/BuilderServiceAccess.h"

namespace Modules::UiKit::Builder {

using engine::ui::EventTriggerType;
using engine::ui::PointerEventData;

void BuilderScreenTouchZone::OnWake() {
    events = BuilderServiceAccess::Events("BuilderScreenTouchZone");
}

// Adds new trigger entries at each enable; OnDisable has to clear them, or callbacks would pile
// up.
void BuilderScreenTouchZone::OnEnable() {
    if (!touchZoneEventTrigger) return;
    touchZoneEventTrigger->AddEntry(EventTriggerType::PointerDown)
        .callback.AddListener(GetOwner(), [this](PointerEventData&) { BeginTouch(); });
    touchZoneEventTrigger->AddEntry(EventTriggerType::PointerUp)
        .callback.AddListener(GetOwner(), [this](PointerEventData&) { EndTouch(); });
}

void BuilderScreenTouchZone::OnDisable() {
    // Clears the whole trigger, including entries added by others, so the trigger should serve
    // this zone alone.
    if (touchZoneEventTrigger) touchZoneEventTrigger->Triggers().clear();
    EndTouch();
}

void BuilderScreenTouchZone::BeginTouch() {
    // With two fingers, down, down, up, up gives one begin and one end, the end at the first
    // release.
    if (isTouching) return;
    isTouching = true;
    if (events) events->BeginTouch();
}

void BuilderScreenTouchZone::EndTouch() {
    if (!isTouching) return;
    isTouching = false;
    if (events) events->EndTouch();
}

ENGINE_REGISTER_TYPE(BuilderScreenTouchZone) {
    r.Name("Modules.UiKit.Builder.BuilderScreenTouchZone").Base<engine::scene::Component>();
    r.Field("touchZoneEventTrigger", &BuilderScreenTouchZone::touchZoneEventTrigger);
}

}  // namespace Modules::UiKit::Builder
