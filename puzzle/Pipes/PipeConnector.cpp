/*
 * Tracks which rigid joints touch this one and raises an event for each join and separation.
 * Initialize and the trigger callback both feed CheckConnection, whose list of known joints keeps
 * a lasting contact from being raised twice. OnTriggerEnd takes a joint off that list, and the
 * connected flag drops once the list is empty.
 */
#include "puzzle/Pipes/PipeConnector.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Pipes {

using engine::physics3d::Collider;

void PipeConnector::SetDefaults() {
    areaCollider = GetComponent<engine::physics3d::BoxCollider>();
    SetConnectorType(ConnectorEffectType::Pipe);
}

void PipeConnector::Initialize() {
    SetDefaults();
    // Emptied before the query, so a repeated Initialize raises the current contacts again instead
    // of skipping them as known.
    connectedPipeConnectors.clear();
    if (auto* box = areaCollider.Get()) {
        const engine::scene::Transform& t = GetTransform();
        const engine::Vector3 center = t.Position() + t.Up() * box->Center().y + t.Right() * box->Center().x;
        // Half the longer side, so a 2 by 1 box is searched with radius 1.
        const float radius = 0.5f * std::max(box->Size().x, box->Size().y);
        CheckConnection(engine::physics3d::Physics::OverlapSphere(center, radius));
    } else {
        engine::Log::Error("PipeConnector '" + GetSceneObject().Name() + "' has no box collider: it joins nothing");
    }
    BaseConnector::Initialize();
}

void PipeConnector::CheckConnection(const std::vector<Collider*>& colliders) {
    for (Collider* collider : colliders) {
        if (!collider) continue;
        auto* other = collider->GetSceneObject().GetComponent<PipeConnector>();
        // The query can return this joint's own box, which must not join itself.
        if (!other || other == this) continue;
        const engine::scene::Ref<PipeConnector> ref(other);
        if (std::find(connectedPipeConnectors.begin(), connectedPipeConnectors.end(), ref) !=
            connectedPipeConnectors.end())
            continue;
        connectedPipeConnectors.push_back(ref);
        // Set before the event, so its handlers already see this joint as connected.
        SetIsConnected(true);
        OnConnectedToAnotherPipeUpdate.Raise(nullptr, other);
    }
}

void PipeConnector::OnTriggerBegin(Collider& other) {
    if (IsInitialized()) CheckConnection({&other});
}

void PipeConnector::OnTriggerEnd(Collider& other) {
    auto* joint = other.GetSceneObject().GetComponent<PipeConnector>();
    if (!joint) return;
    const engine::scene::Ref<PipeConnector> ref(joint);
    if (auto it = std::find(connectedPipeConnectors.begin(), connectedPipeConnectors.end(), ref);
        it != connectedPipeConnectors.end())
        connectedPipeConnectors.erase(it);
    // With two joints touching, the first to leave keeps the flag set; the second clears it.
    if (connectedPipeConnectors.empty()) SetIsConnected(false);
    OnDisconnectedFromAnotherPipeUpdate.Raise(this, joint);
}

ENGINE_REGISTER_TYPE(PipeConnector) {
    r.Name("Sprocklet.Pipes.PipeConnector").Base<BaseConnector>();
    r.Field("areaCollider", &PipeConnector::areaCollider);
}

ENGINE_REGISTER_TYPE(ShowerConnector) {
    r.Name("Sprocklet.Pipes.ShowerConnector").Base<PipeConnector>();
}

}  // namespace Sprocklet::Pipes
