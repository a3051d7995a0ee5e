#pragma once
// A hose connection point: the free end of a draggable hose (movable) or a socket. It reports joins
// and separations through the BaseConnector events with itself first. A free end collects the free
// sockets it touches, blinks the nearest usable one and, on release, reserves it and hands the plug-in
// to its movement handler; only the handler's completion connects the two.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/scene/Ref.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class HoseConnectorMesh;
class HoseConnectorTweener;

class HoseConnector : public engine::content::SerializedComponent<HoseConnector, BaseConnector> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using Completion = std::function<void()>;

    // (the reserved socket, the completion the subscriber runs when its plug-in tween ends)
    engine::Event<HoseConnector*, Completion> OnConnectionAttempt;
    engine::Event<> OnConnectionReturn;
    // The nearest free socket around a free end (its transform), or null.
    engine::Event<engine::scene::Transform*> OnNearestConnectorChanged;
    engine::Event<> OnReleasedFromBlockingObject;
    engine::Event<> OnBlockedByBlockingObject;

    // True for the free end of a hose; fixed in the template.
    bool isMovableConnector = false;
    Ref<HoseConnectorTweener> tweener;
    Ref<engine::physics3d::BoxCollider> areaCollider;
    // Free sockets whose trigger this free end touches now, each once, in touch order.
    std::vector<Ref<HoseConnector>> availableConnectors;
    Ref<HoseConnector> connectedItem;
    Ref<HoseConnector> lockedByConnector;
    Ref<HoseConnector> blinkedConnector;
    Ref<HoseConnector> nearestOfAllItem;
    Ref<HoseConnectorMesh> hoseMesh;
    // Cool-down left after a pull; goes below zero.
    float timeLeftForDisconnect = 0.f;
    float timeForDisconnect = 1.f;

    bool IsMovableConnector() const { return isMovableConnector; }
    float ConnectorHeight() const;
    bool IsMoving() const { return isMoving; }
    void SetIsMoving(bool value) { isMoving = value; }
    bool IsLockedForDisconnection() const { return isLockedForDisconnection; }
    bool IsLockedForConnection() const { return isLockedForConnection; }
    HoseConnector* LockedByConnector() const { return lockedByConnector.Get(); }
    float MaxAvailableLength() const { return maxAvailableLength; }
    void SetMaxAvailableLength(float value) { maxAvailableLength = value; }
    engine::Vector3 StartTransformPosition() const { return startTransformPosition; }
    void SetStartTransformPosition(const engine::Vector3& value) { startTransformPosition = value; }
    HoseConnector* ToPipeConnector() const { return toPipeConnector.Get(); }

    void SetIsBlockedByObject(bool value) override;
    void Initialize() override;

    // The player let go of the free end: reserves the nearest usable touched socket.
    bool TryConnect();
    // Pulls this end out of its socket; a forced pull also frees a socket it only reserved.
    bool TryDisconnect(bool isForce);
    void InvokeConnection(BaseConnector* connector);
    void InvokeDisconnection(BaseConnector* connector);
    // Aborts a pending connection and unlocks both sides.
    void Return();
    // A reserved socket sends its reserving end back.
    void BreakIncomingConnection();
    // Attaches a skin object: its transform becomes the joint's mesh, its tweener the effects.
    void SetMeshTransform(engine::scene::Transform* meshTransform, HoseConnectorTweener* connectorTweener);
    void LockForConnection(HoseConnector* lockedBy);
    void UnlockForConnection();
    void CustomReset() { timeLeftForDisconnect = timeForDisconnect; }
    bool IsMaskedForConnection(const HoseConnector* connector) const {
        return connector && connector->IsBlockedByObject();
    }
    // The usable socket nearest to this connector: not blocked, not reserved, the first of equals, and
    // within MaxAvailableLength of the hose root.
    HoseConnector* GetNearestConnector(const std::vector<Ref<HoseConnector>>& list) const;

protected:
    void OnPhysicsStep() override;
    void OnTriggerBegin(engine::physics3d::Collider& other) override;
    void OnTriggerEnd(engine::physics3d::Collider& other) override;
    void OnDisable() override;

private:
    void CheckColliderForCollision(engine::physics3d::Collider* collider);
    void CheckFreeCollider();
    void CompleteConnection(HoseConnector& socket);
    // The liquid of the connect effect; nullopt when none is shown.
    std::optional<LiquidType> EffectLiquid(const HoseConnector& socket, bool showEmpty) const;
    void ShowConnectEffect(LiquidType liquid);
    void OnTweenerMaterialSet() { SetLockedConnectorState(); }
    static void StartBlink(HoseConnector* connector);
    static void StopBlink(HoseConnector* connector);

    bool isMoving = false;
    bool isLockedForDisconnection = false;
    bool isLockedForConnection = false;
    float maxAvailableLength = 0.2f;
    engine::Vector3 startTransformPosition;
    Ref<HoseConnector> toPipeConnector;
};
ENGINE_DECLARE_TYPE(HoseConnector);

}  // namespace Sprocklet::Pipes
