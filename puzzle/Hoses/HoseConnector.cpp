/*
 * Joins free hose ends to sockets and parts them again. Trigger events fill the list of touched
 * sockets, the physics step blinks the best of them, and TryConnect picks from the same list by
 * the same rule. With a subscriber on OnConnectionAttempt, a join has two stages: both sides are
 * locked first, and CompleteConnection runs when the subscriber calls the completion. Without one,
 * the join happens at once. TryDisconnect and Return clear the end's lock, which is also what
 * cancels a completion still under way.
 */
#include "puzzle/Hoses/HoseConnector.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Hoses/HoseConnectorMesh.h"
#include "puzzle/Hoses/HoseConnectorTweener.h"
#include "puzzle/Hoses/HoseEffects.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Hose/HoseData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using engine::Vector3;
using engine::physics3d::Collider;

namespace {

// Callers use the result unchecked, so the data hub and its hose data must exist before a
// connector is initialized.
std::shared_ptr<Sprocklet::Data::HoseData> Hoses() {
    return Sprocklet::Data::DataHub::Instance()->HoseData();
}

}  // namespace

float HoseConnector::ConnectorHeight() const {
    if (const HoseConnectorMesh* mesh = hoseMesh.Get()) return mesh->ConnectorHeight();
    return Hoses()->ConnectorDefaultHeight();
}

void HoseConnector::StartBlink(HoseConnector* connector) {
    if (HoseConnectorTweener* t = connector ? connector->tweener.Get() : nullptr) t->StartBlinkEffect();
}

void HoseConnector::StopBlink(HoseConnector* connector) {
    if (HoseConnectorTweener* t = connector ? connector->tweener.Get() : nullptr) t->StopBlinkEffect();
}

// Subscribers hear changes only: setting the same value again raises nothing.
void HoseConnector::SetIsBlockedByObject(bool value) {
    if (isBlockedByObject == value) return;
    isBlockedByObject = value;
    if (value)
        OnBlockedByBlockingObject.Raise();
    else
        OnReleasedFromBlockingObject.Raise();
}

void HoseConnector::Initialize() {
    SetConnectorType(ConnectorEffectType::Hose);
    areaCollider = GetComponent<engine::physics3d::BoxCollider>();
    if (!areaCollider) areaCollider = GetComponentInChildren<engine::physics3d::BoxCollider>();
    if (const auto* box = areaCollider.Get()) {
        const engine::scene::Transform& t = GetTransform();
        // The box offset is turned by the object's own axes, so a rotated socket still probes
        // around its box. The radius is half the longer side: a box of 0.4 by 0.6 is probed with
        // 0.3.
        const Vector3 center = t.Position() + t.Up() * box->Center().y + t.Right() * box->Center().x;
        const float radius = std::max(box->Size().x, box->Size().y) * 0.5f;
        for (Collider* collider : engine::physics3d::Physics::OverlapSphere(center, radius))
            CheckColliderForCollision(collider);
    } else if (!isMovableConnector) {  // a free end never starts connected: it needs no box here
        engine::Log::Warning("HoseConnector '" + GetSceneObject().Name() +
                             "' has no box collider: it starts connected to nothing");
    }
    timeForDisconnect = Hoses()->TimerForDisconnect();
    BaseConnector::Initialize();
}

// Gives a socket its starting connection; free ends drop out at the second check. The event is
// raised for each match, and with several matches the last one stays in connectedItem.
void HoseConnector::CheckColliderForCollision(Collider* collider) {
    if (!collider) return;
    auto* other = collider->GetSceneObject().GetComponentInParent<HoseConnector>(true);
    if (!other || other == this || isMovableConnector) return;
    connectedItem = other;
    isConnected = true;
    toPipeConnector = other;
    OnConnectedToAnotherPipeUpdate.Raise(this, other);
}

void HoseConnector::OnPhysicsStep() {
    // Counted before the early return, so the cool-down also runs while the connector is connected
    // or locked.
    timeLeftForDisconnect -= engine::Time::DeltaTime();
    if (IsConnected() || isLockedForDisconnection) return;
    CheckFreeCollider();
    // An empty list alone is not enough to stop here: a socket that still blinks after the end has
    // left it must be switched off below.
    if (!blinkedConnector && availableConnectors.empty()) return;
    HoseConnector* nearest = GetNearestConnector(availableConnectors);
    // An unchanged choice returns early, so the blink effect is not started anew on every step.
    if (nearest == blinkedConnector.Get() || (nearest && nearest->IsMovableConnector())) return;
    StopBlink(blinkedConnector.Get());
    StartBlink(nearest);
    blinkedConnector = nearest;
    if (nearest)
        StartBlink(this);
    else
        StopBlink(this);
}

// Searches by the rotation radius instead of by touch, so it can report a socket well before the
// end reaches it. The result is kept apart from availableConnectors and does not make a socket
// connectable.
void HoseConnector::CheckFreeCollider() {
    std::vector<Ref<HoseConnector>> candidates;
    for (Collider* collider :
         engine::physics3d::Physics::OverlapSphere(GetTransform().Position(), Hoses()->AutoRotateRadius())) {
        auto* other = collider ? collider->GetSceneObject().GetComponent<HoseConnector>() : nullptr;
        if (!other || other == this || other->IsConnected() || other->IsMovableConnector()) continue;
        candidates.emplace_back(other);
    }
    HoseConnector* nearest = GetNearestConnector(candidates);
    // Raised only when the choice changes; nearestOfAllItem is updated after the event.
    if (nearest != nearestOfAllItem.Get())
        OnNearestConnectorChanged.Raise(nearest ? &nearest->GetTransform() : nullptr);
    nearestOfAllItem = nearest;
}

HoseConnector* HoseConnector::GetNearestConnector(const std::vector<Ref<HoseConnector>>& list) const {
    const Vector3 position = GetTransform().Position();
    HoseConnector* best = nullptr;
    float bestDistance = 0.f;
    for (const auto& entry : list) {
        HoseConnector* candidate = entry.Get();
        // An empty entry means the socket no longer exists; blocked and reserved sockets are
        // passed over too, so a second end cannot take a reserved one.
        if (!candidate || candidate->IsBlockedByObject() || candidate->IsLockedForConnection()) continue;
        const float distance = Vector3::Distance(position, candidate->GetTransform().Position());
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best) return nullptr;
    // Reach is measured from the start position, not from where the end is now: with a limit of
    // 0.2, a socket 0.05 from the end but 0.25 from the start gives null.
    if (Vector3::Distance(startTransformPosition, best->GetTransform().Position()) > maxAvailableLength) return nullptr;
    return best;
}

void HoseConnector::OnTriggerBegin(Collider& other) {
    if (!IsInitialized()) return;
    auto* hose = other.GetSceneObject().GetComponentInParent<HoseConnector>(true);
    if (!hose || hose == this) return;
    if (!isMovableConnector || hose->IsMovableConnector() || hose->IsConnected()) return;
    const Ref<HoseConnector> ref(hose);
    // A socket with several colliders can begin touching more than once, so the list is searched
    // before adding.
    if (std::find(availableConnectors.begin(), availableConnectors.end(), ref) == availableConnectors.end())
        availableConnectors.push_back(ref);
}

// For a socket, only another socket moving away ends the connection; a free end leaving it is
// handled by TryDisconnect. For a free end, the socket just drops out of the list.
void HoseConnector::OnTriggerEnd(Collider& other) {
    auto* hose = other.GetSceneObject().GetComponentInParent<HoseConnector>(true);
    if (!hose || hose == this) return;
    if (!isMovableConnector) {
        if (hose->IsMovableConnector()) return;
        isConnected = false;
        OnDisconnectedFromAnotherPipeUpdate.Raise(this, hose);
    } else if (!hose->IsMovableConnector()) {
        std::erase(availableConnectors, Ref<HoseConnector>(hose));
    }
}

// True means that a socket was reserved or connected; in the reserved case IsConnected() stays
// false until the completion runs. It is refused while the cool-down is above zero, so with
// timeForDisconnect at 1 a pulled end can rejoin after one second.
bool HoseConnector::TryConnect() {
    if (timeLeftForDisconnect > 0.f || !isMovableConnector) return false;
    if (availableConnectors.empty()) return false;
    connectedItem = GetNearestConnector(availableConnectors);
    availableConnectors.clear();
    HoseConnector* socket = connectedItem.Get();
    if (!socket || socket->IsMovableConnector()) return false;

    if (!OnConnectionAttempt.IsEmpty()) {
        // Both locks are set before the event, because a subscriber may run the completion at once
        // and the completion does nothing unless the end is locked.
        isLockedForDisconnection = true;
        socket->LockForConnection(this);
        // The completion may run much later, so it holds references that turn null when an object
        // is gone, not raw pointers.
        const Ref<HoseConnector> self(this), reserved(socket);
        OnConnectionAttempt.Raise(socket, [self, reserved] {
            HoseConnector* end = self.Get();
            HoseConnector* target = reserved.Get();
            // A completion that outlived its reservation (the end returned, was pulled or is gone) does nothing.
            if (!end || !target || !end->isLockedForDisconnection || end->connectedItem.Get() != target) return;
            end->CompleteConnection(*target);
        });
        return true;
    }
    // Nobody animates the plug-in, so the connection is made directly and no lock is taken.
    if (const auto liquid = EffectLiquid(*socket, false)) ShowConnectEffect(*liquid);
    SetIsConnected(true);
    socket->InvokeConnection(this);
    OnConnectedToAnotherPipeUpdate.Raise(this, socket);
    return true;
}

// The end's own liquid wins over the socket's. When neither side pours, showEmpty chooses between
// the None effect and no effect; when one pours but both liquids are None, there is no effect
// either way.
std::optional<LiquidType> HoseConnector::EffectLiquid(const HoseConnector& socket, bool showEmpty) const {
    if (!IsPouring() && !socket.IsPouring()) return showEmpty ? std::optional(LiquidType::None) : std::nullopt;
    const LiquidType liquid = Liquid() != LiquidType::None ? Liquid() : socket.Liquid();
    if (liquid == LiquidType::None) return std::nullopt;
    return liquid;
}

void HoseConnector::ShowConnectEffect(LiquidType liquid) {
    auto assets = Vexo::Services::ServicesHub::Instance().AssetServices();
    HoseEffects::PlayOnce(assets->VFXService().LoadConnectEffect(liquid), GetTransform().Parent());
}

// Only the end's lock is lifted. The socket stays locked for as long as the hose is plugged in,
// and TryDisconnect or Return frees it.
void HoseConnector::CompleteConnection(HoseConnector& socket) {
    if (const auto liquid = EffectLiquid(socket, true)) ShowConnectEffect(*liquid);
    isLockedForDisconnection = false;
    isConnected = true;
    socket.InvokeConnection(this);
    OnConnectedToAnotherPipeUpdate.Raise(this, &socket);
}

// Called on the socket by the joining end. The cast gives null for other connector types, which
// StopBlink accepts.
void HoseConnector::InvokeConnection(BaseConnector* connector) {
    isConnected = true;
    if (!isMovableConnector) {
        StopBlink(dynamic_cast<HoseConnector*>(connector));
        StopBlink(this);
    }
    OnConnectedToAnotherPipeUpdate.Raise(this, connector);
}

// Blinking starts again on both sides because the pulled end is still next to the socket and can
// be plugged back in.
void HoseConnector::InvokeDisconnection(BaseConnector* connector) {
    isConnected = false;
    if (!isMovableConnector) {
        StartBlink(dynamic_cast<HoseConnector*>(connector));
        StartBlink(this);
    }
    OnDisconnectedFromAnotherPipeUpdate.Raise(this, connector);
}

// False means the end must stay: it is a socket, or it is locked and the pull is not forced. An
// end that was not connected returns true, as nothing holds it.
bool HoseConnector::TryDisconnect(bool isForce) {
    if (!isMovableConnector || (isLockedForDisconnection && !isForce)) return false;
    // Saved before the flag is cleared; otherwise the branch below could not tell a reserved
    // socket from none.
    const bool wasReserving = isLockedForDisconnection;
    isLockedForDisconnection = false;
    if (!IsConnected()) {
        // A forced pull of an end that only reserved its socket frees that socket too.
        if (isForce && wasReserving) Return();
        return true;
    }
    SetIsConnected(false);
    HoseConnector* socket = connectedItem.Get();
    // The socket is unlocked before its disconnection events go out, so their handlers already see
    // it as free to reserve.
    if (socket) {
        socket->UnlockForConnection();
        socket->InvokeDisconnection(this);
    }
    timeLeftForDisconnect = timeForDisconnect;
    StartBlink(this);
    StartBlink(socket);
    OnDisconnectedFromAnotherPipeUpdate.Raise(this, socket);
    if (socket) {
        // TryConnect emptied the list, so the socket is put back by hand; otherwise the end could
        // not rejoin it before a new trigger begin.
        const Ref<HoseConnector> ref(socket);
        if (std::find(availableConnectors.begin(), availableConnectors.end(), ref) == availableConnectors.end())
            availableConnectors.push_back(ref);
    }
    return true;
}

// The event comes first, while connectedItem still names the socket. Clearing connectedItem and
// the lock makes a late completion fail its check.
void HoseConnector::Return() {
    OnConnectionReturn.Raise();
    StopBlink(this);
    isLockedForDisconnection = false;
    isLockedForConnection = false;
    lockedByConnector = nullptr;
    blinkedConnector = nullptr;
    if (HoseConnector* socket = connectedItem.Get()) {
        socket->UnlockForConnection();
        connectedItem = nullptr;
    }
}

void HoseConnector::BreakIncomingConnection() {
    if (!isLockedForConnection) return;
    // The end's Return also unlocks this socket, through the end's connectedItem.
    if (HoseConnector* end = lockedByConnector.Get())
        end->Return();
    else
        UnlockForConnection();  // the reserving end is gone: only the socket is left to free
    StopBlink(this);
}

void HoseConnector::LockForConnection(HoseConnector* lockedBy) {
    isLockedForConnection = true;
    lockedByConnector = lockedBy;
}

void HoseConnector::UnlockForConnection() {
    isLockedForConnection = false;
    lockedByConnector = nullptr;
}

void HoseConnector::SetMeshTransform(engine::scene::Transform* meshTransform, HoseConnectorTweener* connectorTweener) {
    // The old skin's handler goes first, so a replaced tweener can no longer change this
    // connector's state, and attaching the same one again does not subscribe twice.
    if (auto* old = tweener.Get()) old->OnMaterialSet.Remove(this, &HoseConnector::OnTweenerMaterialSet);
    hoseMesh =
        meshTransform ? meshTransform->GetSceneObject().GetComponentInChildren<HoseConnectorMesh>(true) : nullptr;
    tweener = connectorTweener;
    connectorTransform = meshTransform;
    if (connectorTweener)
        connectorTweener->OnMaterialSet.Add(GetOwner(),
                                            engine::Event<>::Handler(this, &HoseConnector::OnTweenerMaterialSet));
}

// Drops the subscription made in SetMeshTransform, so a disabled connector does not react to
// material changes.
void HoseConnector::OnDisable() {
    if (auto* t = tweener.Get()) t->OnMaterialSet.Remove(this, &HoseConnector::OnTweenerMaterialSet);
}

ENGINE_REGISTER_TYPE(HoseConnector) {
    r.Name("Sprocklet.Pipes.HoseConnector").Base<BaseConnector>();
    // The only field registered here; the other public fields hold state that is filled in at run
    // time.
    r.Field("isMovableConnector", &HoseConnector::isMovableConnector);
}

}  // namespace Sprocklet::Pipes
