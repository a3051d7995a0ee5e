/*
 * Ties a hose's two ends, its drag handling and its rope together. Waking sorts the connectors
 * into a free and a fixed end, makes the tweener and hands both to the movement handler, so the
 * pair and the tweener must exist before InitializeMovement runs. After that the hose reacts to
 * events: drag attempts shift its parts in depth, the rope's frame callback places a loose free
 * end, and changes of connection or flow pass through CheckWaterFlowState to the handler.
 */
#include "puzzle/Hoses/CorrugatedHose.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Hoses/HoseFlowViewHandler.h"
#include "puzzle/Hoses/HoseMovementHandler.h"
#include "puzzle/Hoses/HoseTweener.h"

namespace Sprocklet::Pipes {

using engine::Vector3;
using engine::scene::Transform;

namespace {
void SetWorldZ(Transform& t, float z) {
    Vector3 p = t.Position();
    p.z = z;
    t.SetPosition(p);
}
}  // namespace

ENGINE_REGISTER_TYPE(CorrugatedHose) {
    using H = CorrugatedHose;
    r.Name("Sprocklet.Pipes.CorrugatedHose").Base<Pipe>();
    r.Field("minDragDistance", &H::minDragDistance)
        .Field("maxDragDistance", &H::maxDragDistance)
        .Field("minOffsetFromStart", &H::minOffsetFromStart)
        .Field("elasticRopeController", &H::elasticRopeController)
        .Field("isLengthDynamic", &H::isLengthDynamic)
        .Field("dynamicLengthMultiplier", &H::dynamicLengthMultiplier);
}

// Only the authored settings are copied. The handler, tweener, connector pair, socket and drag
// flag belong to one live hose, so a copy starts without them and fills them in through its own
// OnWake and first drag.
CorrugatedHose::CorrugatedHose(const CorrugatedHose& other)
    : SerializedComponent(other),
      minDragDistance(other.minDragDistance),
      maxDragDistance(other.maxDragDistance),
      minOffsetFromStart(other.minOffsetFromStart),
      elasticRopeController(other.elasticRopeController),
      isLengthDynamic(other.isLengthDynamic),
      dynamicLengthMultiplier(other.dynamicLengthMultiplier) {}

void CorrugatedHose::OnWake() {
    Pipe::OnWake();
    FindConnectorPair();

    const engine::Owner owner = GetOwner();
    HoseConnector* free = freeConnector.Get();
    if (free) {
        free->OnReleasedFromBlockingObject.Add(owner, [this] { CheckWaterFlowState(); });
        // The tweener is looked up when the event fires, so this handler also stops the one that
        // OnMinDistanceChanged puts in place later.
        free->OnBlockedByBlockingObject.Add(owner, [this] {
            if (hoseTweener) hoseTweener->StopAllTweens();
        });
    }

    movementHandler = GetComponentInChildren<HoseMovementHandler>(true);
    hoseTweener = std::make_shared<HoseTweener>();
    HoseMovementHandler* handler = movementHandler.Get();
    if (!handler)
        engine::Log::Error("CorrugatedHose '" + GetSceneObject().Name() +
                           "': no HoseMovementHandler below it; it cannot be dragged");
    InitializeMovement();

    // The rope stores this callback without an owner, unlike the event handlers above, so it
    // captures a Ref and tests it on each call instead of holding a bare this.
    engine::scene::Ref<CorrugatedHose> self = this;
    if (ElasticRopeController* rope = elasticRopeController.Get())
        rope->SetFreeConnectorPlacement([self](float z) {
            if (CorrugatedHose* h = self.Get()) h->FreeConnectorPlacement(z);
        });
    if (handler)
        handler->OnDragAttempt.Add(owner,
                                   engine::Event<bool>::Handler(this, &CorrugatedHose::MovementHandler_OnDragAttempt));
    if (auto* view = dynamic_cast<HoseFlowViewHandler*>(PipeView())) view->AwakeSetup(elasticRopeController.Get());
}

void CorrugatedHose::FindConnectorPair() {
    std::vector<HoseConnector*> ends;
    for (const auto& slot : conections)
        if (Transform* t = slot.Get())
            if (auto* end = t->GetSceneObject().GetComponentInChildren<HoseConnector>(true)) ends.push_back(end);
    // With any other count both refs keep their former values, which are null on a first wake, and
    // InitializeMovement then returns without setting up the handler.
    if (ends.size() != 2) {
        engine::Log::Error("CorrugatedHose '" + GetSceneObject().Name() + "': " + std::to_string(ends.size()) +
                           " hose connection points; a hose needs two (a fixed and a free end)");
        return;
    }
    // Both choices test ends[0] alone, so the free and fixed end are never the same connector. If
    // both are movable, ends[0] becomes the free one; if neither is, ends[1] does.
    freeConnector = ends[0]->IsMovableConnector() ? ends[0] : ends[1];
    fixedConnector = !ends[0]->IsMovableConnector() ? ends[0] : ends[1];
}

void CorrugatedHose::InitializeMovement() {
    HoseMovementHandler* handler = movementHandler.Get();
    HoseConnector* free = freeConnector.Get();
    HoseConnector* fixed = fixedConnector.Get();
    if (!handler || !free || !fixed) return;
    // The handler's minimum is our nearest offset and its start offset our rest distance; the fixed
    // end's right axis is its "up" and its up axis its outward "right".
    handler->Initialize(hoseTweener, free, minOffsetFromStart, minDragDistance, maxDragDistance,
                        GetTransform().Position(), fixed->GetTransform().Right(), fixed->GetTransform().Up());
}

void CorrugatedHose::OnMinDistanceChanged() {
    FindConnectorPair();
    // The new tweener must be in place before InitializeMovement, which passes it on; the handler
    // and this hose then share one object again.
    hoseTweener = std::make_shared<HoseTweener>();
    InitializeMovement();
}

float CorrugatedHose::Length() const {
    const ElasticRopeController* rope = elasticRopeController.Get();
    // A spline 10 long with the default multiplier 0.5 gives a route length of 5. Until the rope
    // has computed its first spline the result is 0, because SplineLength starts there.
    if (isLengthDynamic && rope) return dynamicLengthMultiplier * rope->SplineLength();
    return Pipe::Length();
}

void CorrugatedHose::SetHasActiveWaterFlow(bool value) {
    // An unchanged value stops here, so repeated flow updates do not set the tween state again.
    if (value == hasActiveWaterFlow) return;
    hasActiveWaterFlow = value;
    CheckWaterFlowState();
}

void CorrugatedHose::CheckWaterFlowState() {
    HoseMovementHandler* handler = movementHandler.Get();
    if (!handler) return;
    const HoseConnector* fixed = fixedConnector.Get();
    const HoseConnector* free = freeConnector.Get();
    // A missing end counts as not connected, so the handler gets true only with flow and two
    // plugged-in ends.
    handler->SetConnectedTweenState(HasActiveWaterFlow() && fixed && fixed->IsConnected() && free &&
                                    free->IsConnected());
}

void CorrugatedHose::Reset() {
    Pipe::Reset();
    if (HoseMovementHandler* handler = movementHandler.Get()) handler->Reset();
}

void CorrugatedHose::OnConnectedToAnotherPipe(HoseConnector* hose, BaseConnector* other) {
    Pipe::OnConnectedToAnotherPipe(hose, other);
    CheckWaterFlowState();
}

void CorrugatedHose::OnDisconnectedFromAnotherPipe(BaseConnector* joint, BaseConnector* other) {
    Pipe::OnDisconnectedFromAnotherPipe(joint, other);
    CheckWaterFlowState();
}

void CorrugatedHose::MovementHandler_OnDragAttempt(bool dragging) {
    DragMode(dragging);
}

void CorrugatedHose::DragMode(bool dragging) {
    // The socket is looked up on the first call that finds one and then kept. While the fixed end
    // has none, later calls try again.
    if (!pipeConnector)
        if (const HoseConnector* fixed = fixedConnector.Get())
            if (HoseConnector* socket = fixed->ToPipeConnector()) pipeConnector = &socket->GetTransform();
    isDragging = dragging;
    Transform* socket = pipeConnector.Get();
    if (dragging) {
        SetWorldZ(GetTransform(), DragZ);
        if (socket) SetWorldZ(*socket, DragZ);
        // The free end is set after the hose root, so it finishes at DragZ even if moving the root
        // has carried it along.
        if (HoseConnector* free = freeConnector.Get()) SetWorldZ(free->GetTransform(), DragZ);
        if (ElasticRopeController* rope = elasticRopeController.Get()) rope->SetCurrentZPos(0.f);
    } else {
        // The free end gets no z of its own here: with isDragging now false,
        // FreeConnectorPlacement takes over a loose one on the rope's next frame.
        SetWorldZ(GetTransform(), 0.f);
        if (socket) SetWorldZ(*socket, 0.f);
    }
}

void CorrugatedHose::FreeConnectorPlacement(float currentZPos) {
    HoseConnector* free = freeConnector.Get();
    if (isDragging || !free || free->IsConnected()) return;
    Transform& t = free->GetTransform();
    const Vector3 local = t.LocalPosition();
    SetWorldZ(t, currentZPos);
    // Under a tilted parent, a change of world z also changes local x and y. Putting those two
    // back keeps the end from creeping sideways frame by frame; only the local depth is taken
    // over.
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

}  // namespace Sprocklet::Pipes
