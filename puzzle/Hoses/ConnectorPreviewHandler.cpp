/*
 * Zeroes two outline shader values on the mesh renderers below it as it wakes and, when asked,
 * plays a connection effect once at effectRoot.
 */
#include "puzzle/Hoses/ConnectorPreviewHandler.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Hoses/HoseEffects.h"
#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

void ConnectorPreviewHandler::OnWake() {
    for (auto* renderer : GetComponentsInChildren<engine::render::MeshRenderer>(true)) {
        // The zeros go into a property block set on the renderer, so the material itself is not
        // edited here.
        engine::render::MaterialPropertyBlock block;
        block.SetFloat("_OutlineRange", 0.f);
        block.SetFloat("_OutlineRange_Z", 0.f);
        renderer->SetPropertyBlock(block);
    }
}

void ConnectorPreviewHandler::PlayConnectionEffect() {
    auto assets = Vexo::Services::ServicesHub::Instance().AssetServices();
    // The effect is requested by name on every call; nothing is kept here between calls.
    HoseEffects::PlayOnce(assets->VFXService().LoadVFXEffect("Connector_Preview_Connection"), effectRoot.Get());
}

ENGINE_REGISTER_TYPE(ConnectorPreviewHandler) {
    r.Name("Sprocklet.Pipes.ConnectorPreviewHandler").Base<engine::scene::Component>();
    r.Field("effectRoot", &ConnectorPreviewHandler::effectRoot);
}

}  // namespace Sprocklet::Pipes
