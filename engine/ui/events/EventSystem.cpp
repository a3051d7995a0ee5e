/*
 * Turns input events into pointer handler calls on scene objects. A hook in the frame's input
 * phase feeds each event to the current system's Process, which runs the press, move, release or
 * scroll step. These steps raycast through RaycastAt, store the result in pointer_ and call
 * handlers through ExecuteEvents. pointer_ carries the press and drag targets from down to up,
 * pressing_ tells whether a press is open, and hovered_ holds the objects entered so far. Handlers
 * may change the scene in the middle of a step, so objects are held as Ref.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(EventSystem) {
    r.Name("engine.ui.EventSystem").Base<scene::Component>();
    r.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
}

namespace {

constexpr double kDoubleClickSeconds = 0.3;

// The run's live event systems; dispatches the frame's input to the current one.
struct EventSystemList {
    std::vector<Ref<EventSystem>> live;
    HookId hook = 0;
    EventSystemList() {
        hook = FrameHooks::Add(FramePhase::Input, 0, [this] {
            // A copy: a handler may feed the input system more events.
            const std::vector<input::InputEvent> events = input::Input::FrameEvents();
            for (const input::InputEvent& e : events) {
                // Asked again for each event, because a handler of the previous one may have
                // disabled the system. The next live one then takes over, and with none left the
                // rest of the frame's events are dropped.
                EventSystem* current = EventSystem::Current();
                if (!current) return;
                current->Process(e);
            }
        });
    }
    ~EventSystemList() { FrameHooks::Remove(hook); }
    // The hook's lambda holds this object's address, and a copy would remove the same hook a
    // second time.
    EventSystemList(const EventSystemList&) = delete;
    EventSystemList& operator=(const EventSystemList&) = delete;
};

}  // namespace

// Systems enabled earlier win. OnEnable appends, so one that is switched off and on again goes
// behind those that stayed live.
EventSystem* EventSystem::Current() {
    if (auto* list = Systems::TryGet<EventSystemList>())
        for (const auto& r : list->live)
            if (EventSystem* e = r.Get(); e && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() {
    input::Input::EnsureStarted();
    auto& list = Systems::Get<EventSystemList>();
    std::erase_if(list.live, [](const Ref<EventSystem>& r) { return !r; });
    list.live.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Input switched off mid-press: the press still ends, so nothing stays pressed or dragged.
    if (pressing_) ReleasePress(nullptr, false);
    UpdateHover(nullptr);
    if (auto* list = Systems::TryGet<EventSystemList>())
        std::erase_if(list->live, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
    raycastResults.clear();
    for (BaseRaycaster* raycaster : BaseRaycaster::AllRaycasters()) raycaster->Raycast(eventData, raycastResults);
    std::erase_if(raycastResults, [](const RaycastResult& r) { return !r.IsValid(); });
    // A stable sort keeps equally ranked hits in raycaster order, and within a raycaster in the
    // order it reported them.
    std::stable_sort(raycastResults.begin(), raycastResults.end(), RaycastComparer);
}

RaycastResult EventSystem::RaycastAt(const Vector2& position) const {
    PointerEventData probe;
    probe.position = position;
    std::vector<RaycastResult> results;
    RaycastAll(probe, results);
    return results.empty() ? RaycastResult{} : results.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    const Vector3 p = input::Input::MousePosition();
    return RaycastAt({p.x, p.y}).IsValid();
}

void EventSystem::SetSelectedGameObject(scene::SceneObject* selected) {
    // Selecting the object that is already selected calls no handler. Otherwise selected_ changes
    // before the calls, so an OnDeselect handler that asks for the selection already sees the new
    // one. The handlers get a copy of the record and cannot alter pointer_.
    if (selected_.Get() == selected) return;
    PointerEventData data = pointer_;
    Ref<scene::SceneObject> previous = selected_;
    selected_ = Ref<scene::SceneObject>(selected);
    ExecuteEvents::Execute<IDeselectHandler>(previous, data, &IDeselectHandler::OnDeselect);
    ExecuteEvents::Execute<ISelectHandler>(selected_, data, &ISelectHandler::OnSelect);
}

void EventSystem::Process(const input::InputEvent& event) {
    using Kind = input::InputEvent::Kind;
    switch (event.kind) {
        case Kind::PointerDown:
            // One press at a time: a second down before the up is ignored and does not even move
            // the pointer.
            if (pressing_) return;
            MovePointer(event.position);
            PointerDown();
            break;
        case Kind::PointerMove:
            MovePointer(event.position);
            PointerMoved();
            break;
        case Kind::PointerUp:
            MovePointer(event.position);
            if (pressing_) PointerUp();
            break;
        case Kind::Scroll: {
            // A scroll lands where the pointer last was; the event's own position is not read. The
            // delta is cleared afterwards so that later handler calls do not carry it.
            pointer_.scrollDelta = event.scrollDelta;
            pointer_.pointerCurrentRaycast = RaycastAt(pointer_.position);
            PointerEventData data = pointer_;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(pointer_.pointerCurrentRaycast.gameObject.Get(), data,
                                                            &IScrollHandler::OnScroll);
            pointer_.scrollDelta = Vector2::Zero();
            break;
        }
        default:
            break;
    }
}

void EventSystem::MovePointer(const Vector2& position) {
    // Must come before the position is overwritten: a move from (100, 50) to (104, 47) gives a
    // delta of (4, -3).
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    pointer_.used = false;
}

void EventSystem::PointerDown() {
    pressing_ = true;
    PointerEventData& p = pointer_;
    p.pointerCurrentRaycast = RaycastAt(p.position);
    const Ref<scene::SceneObject> hit = p.pointerCurrentRaycast.gameObject;
    UpdateHover(hit.Get());
    p.eligibleForClick = true;
    // The jump to the press point is not a drag movement, so the delta MovePointer computed is
    // dropped.
    p.delta = Vector2::Zero();
    p.dragging = false;
    // Set again on every press before the handlers run. An OnInitializePotentialDrag handler gets
    // this same record and may clear it to let the drag begin without the threshold.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // A press elsewhere moves the selection (to nothing when it lands on no selectable).
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get()));

    scene::SceneObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit.Get(), p, &IPointerDownHandler::OnPointerDown);
    // An object that takes clicks but no down still becomes the press target, so it can be
    // clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    const double now = Time::UnscaledElapsed();
    // The gap is measured from the previous press, not from the first: presses on one object at
    // 1.00, 1.25 and 1.60 seconds count 1, 2 and 1, as the gaps are 0.25 and 0.35. lastPress must
    // still hold the old target here.
    if (pressed && p.lastPress.Get() == pressed && now - p.clickTime < kDoubleClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = Ref<scene::SceneObject>(pressed);
    p.rawPointerPress = hit;
    p.lastPress = p.pointerPress;
    // Looked up on its own, so the drag may belong to a different ancestor than the press.
    p.pointerDrag = Ref<scene::SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get()));
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        p.pointerDrag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::PointerMoved() {
    if (!pressing_) return;  // a single touch: nothing hovers without a press
    pointer_.pointerCurrentRaycast = RaycastAt(pointer_.position);
    UpdateHover(pointer_.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag();
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = pointer_;
    if (!p.pointerDrag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold_);
        // Compares squares to avoid a root. With a threshold of 10, a press at (100, 100) and a
        // pointer at (106, 108) give 36 + 64 = 100, which just begins the drag.
        const bool past = !p.useDragThreshold || (p.pressPosition - p.position).SqrMagnitude() >= threshold * threshold;
        if (!past) return;
        ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
        p.eligibleForClick = false;  // a drag is never a click
    }
    if (p.pointerPress && p.pointerPress != p.pointerDrag) {
        // The press was on something else (a button inside a scroll view): it lets go.
        const Ref<scene::SceneObject> press = p.pointerPress;
        // Cleared before the up call, so that ReleasePress later finds no press target and sends
        // neither a second up nor a click.
        p.pointerPress = {};
        p.rawPointerPress = {};
        ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
    }
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag, p, &IDragHandler::OnDrag);
}

void EventSystem::PointerUp() {
    pointer_.pointerCurrentRaycast = RaycastAt(pointer_.position);
    // The up may arrive at a new position. It then counts as a last drag step, which can still
    // begin a drag and so cancel the click.
    ProcessDrag();
    const Ref<scene::SceneObject> over = pointer_.pointerCurrentRaycast.gameObject;
    ReleasePress(over.Get(), true);
    UpdateHover(nullptr);
}

void EventSystem::ReleasePress(scene::SceneObject* releasedOver, bool allowClick) {
    PointerEventData& p = pointer_;
    // Cleared before any handler runs: one that disables this system reaches OnDisable, which must
    // not release the same press again.
    pressing_ = false;
    const Ref<scene::SceneObject> over(releasedOver);
    const Ref<scene::SceneObject> press = p.pointerPress;
    const Ref<scene::SceneObject> drag = p.pointerDrag;
    const bool wasDragging = p.dragging && drag;
    const bool eligible = allowClick && p.eligibleForClick;
    if (wasDragging) {
        // The drop comes before the end of the drag, while pointerDrag is still set, so the drop
        // target can read what was dropped on it.
        if (over) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), p, &IDropHandler::OnDrop);
        ExecuteEvents::Execute<IEndDragHandler>(drag, p, &IEndDragHandler::OnEndDrag);
    }
    ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
    // The release must resolve to the object that was pressed. The lookup climbs the parents, so
    // letting go over a button's label still clicks the button, while letting go beside it does
    // not.
    if (eligible && press && press.Get() == ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get()))
        ExecuteEvents::Execute<IPointerClickHandler>(press, p, &IPointerClickHandler::OnPointerClick);
    p.eligibleForClick = false;
    p.pointerPress = {};
    p.rawPointerPress = {};
    p.pointerDrag = {};
    p.dragging = false;
}

// Compares the ancestor chains of the old and new object. Moving from C to D, both children of B,
// exits C and enters D but leaves B alone. Calls run from the innermost object outwards.
void EventSystem::UpdateHover(scene::SceneObject* newEnter) {
    PointerEventData& p = pointer_;
    // pointerEnter also reads null once its object has been destroyed, so a null target ends here
    // only when no ancestors are left in hovered_ to get their exit.
    if (p.pointerEnter.Get() == newEnter && (newEnter || hovered_.empty())) return;
    std::vector<Ref<scene::SceneObject>> chain;
    for (scene::SceneObject* o = newEnter; o; o = o->Parent()) chain.emplace_back(o);
    const auto inChain = [](const std::vector<Ref<scene::SceneObject>>& list, const Ref<scene::SceneObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    const std::vector<Ref<scene::SceneObject>> previous = hovered_;
    // Replaced before any handler runs, and the loops below walk local copies, so a nested hover
    // update cannot invalidate them.
    hovered_ = chain;
    p.pointerEnter = Ref<scene::SceneObject>(newEnter);
    for (const auto& o : previous)
        if (o && !inChain(chain, o))
            ExecuteEvents::Execute<IPointerExitHandler>(o, p, &IPointerExitHandler::OnPointerExit);
    for (const auto& o : chain)
        if (o && !inChain(previous, o))
            ExecuteEvents::Execute<IPointerEnterHandler>(o, p, &IPointerEnterHandler::OnPointerEnter);
}

}  // namespace engine::ui
