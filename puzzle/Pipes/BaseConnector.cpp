/*
 * Holds the out-of-line parts of a joint: its copying, the texture swap that marks it as
 * connected, and the registration of its serialized fields. The registered fields are exactly
 * those the copy constructor takes over, so a new authored field has to be added in both places or
 * a copied joint starts without its value.
 */
#include "puzzle/Pipes/BaseConnector.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "services/Data/Hose/HoseData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

// A copy (a template instance) starts as authored: events, pouring and initialization are per instance.
BaseConnector::BaseConnector(const BaseConnector& other)
    : SerializedComponent(other),
      isConnected(other.isConnected),
      isBlockedByObject(other.isBlockedByObject),
      isEffectEnabled(other.isEffectEnabled),
      liquidType(other.liquidType),
      connectorType(other.connectorType),
      connectorTransform(other.connectorTransform) {}

// Asks the virtual IsConnected(), so a subclass's own answer decides. An unconnected joint, or one
// without a mesh, renderer or material, is left as it is.
void BaseConnector::SetLockedConnectorState() {
    if (!IsConnected()) return;
    engine::scene::Transform* mesh = connectorTransform.Get();
    auto* renderer = mesh ? mesh->GetSceneObject().GetComponentInChildren<engine::render::Renderer>() : nullptr;
    if (!renderer) return;
    auto material = renderer->GetMaterial();
    if (!material) return;
    material->SetTexture("_MainTex", Sprocklet::Data::DataHub::Instance()->HoseData()->AtlassForConnected());
}

ENGINE_REGISTER_TYPE(BaseConnector) {
    r.Name("Sprocklet.Pipes.BaseConnector").Base<engine::scene::Component>();
    r.Field("isConnected", &BaseConnector::isConnected)
        .Field("isBlockedByObject", &BaseConnector::isBlockedByObject)
        .Field("isEffectEnabled", &BaseConnector::isEffectEnabled)
        .Field("liquidType", &BaseConnector::liquidType)
        .Field("connectorType", &BaseConnector::connectorType)
        .Field("connectorTransform", &BaseConnector::connectorTransform);
}

}  // namespace Sprocklet::Pipes
