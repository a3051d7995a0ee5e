#pragma once
// A joint in one connection slot of a pipe. It reports every join and separation to its pipe
// through its two events; rigid joints (PipeConnector) join by trigger contact, hose ends
// (HoseConnector) when the player plugs them in. The level runtime keys final connectors by it.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

class HoseConnector;

class BaseConnector : public engine::content::SerializedComponent<BaseConnector> {
public:
    using LiquidType = ::Sprocklet::Pipes::LiquidType;

    // (the reporting hose connector, or null for a rigid joint; the joint that was joined)
    engine::Event<HoseConnector*, BaseConnector*> OnConnectedToAnotherPipeUpdate;
    // (this joint, the joint it left)
    engine::Event<BaseConnector*, BaseConnector*> OnDisconnectedFromAnotherPipeUpdate;

    bool isConnected = false;
    bool isBlockedByObject = false;
    bool isEffectEnabled = true;
    LiquidType liquidType = LiquidType::None;
    ConnectorEffectType connectorType = ConnectorEffectType::None;
    // The joint's visible mesh.
    engine::scene::Ref<engine::scene::Transform> connectorTransform;

    virtual bool IsConnected() const { return isConnected; }
    virtual void SetIsConnected(bool value) { isConnected = value; }
    virtual LiquidType Liquid() const { return liquidType; }
    virtual void SetLiquid(LiquidType value) { liquidType = value; }
    virtual ConnectorEffectType ConnectorType() const { return connectorType; }
    virtual void SetConnectorType(ConnectorEffectType value) { connectorType = value; }
    virtual bool IsBlockedByObject() const { return isBlockedByObject; }
    virtual void SetIsBlockedByObject(bool value) { isBlockedByObject = value; }
    // Called for every joint by the pipes controller when the segment starts.
    virtual void Initialize() { isInitialized = true; }

    // A spout runs here (written by the route solver).
    bool IsPouring() const { return isPouring; }
    void SetIsPouring(bool value) { isPouring = value; }
    bool IsEffectEnabled() const { return isEffectEnabled; }
    void SetIsEffectEnabled(bool value) { isEffectEnabled = value; }
    bool IsInitialized() const { return isInitialized; }

    // A connected joint shows the connected-connector atlas of the hose data on its mesh.
    void SetLockedConnectorState();

    BaseConnector() = default;
    // Kept: PipeConnector and HoseConnector copy their own members whole and come through here for this part.
    BaseConnector(const BaseConnector& other);

private:
    bool isPouring = false;
    bool isInitialized = false;
};
ENGINE_DECLARE_TYPE(BaseConnector);

}  // namespace Sprocklet::Pipes
