#include "puzzle/Hoses/HoseConnector.h"

#include "puzzle/Hoses/HoseConnectorTweener.h"

namespace Sprocklet::Pipes {

void HoseConnector::Initialize() {
    SetConnectorType(ConnectorEffectType::Hose);
    BaseConnector::Initialize();
}

void HoseConnector::SetMeshTransform(engine::scene::Transform* meshTransform, HoseConnectorTweener* connectorTweener) {
    if (auto* old = tweener.Get()) old->OnMaterialSet.Remove(this, &HoseConnector::OnTweenerMaterialSet);
    tweener = connectorTweener;
    connectorTransform = meshTransform;
    if (connectorTweener)
        connectorTweener->OnMaterialSet.Add(GetOwner(),
                                            engine::Event<>::Handler(this, &HoseConnector::OnTweenerMaterialSet));
}

void HoseConnector::OnDisable() {
    if (auto* t = tweener.Get()) t->OnMaterialSet.Remove(this, &HoseConnector::OnTweenerMaterialSet);
}

ENGINE_REGISTER_TYPE(HoseConnector) {
    r.Name("Sprocklet.Pipes.HoseConnector").Base<BaseConnector>();
    r.Field("isMovableConnector", &HoseConnector::isMovableConnector);
}

ENGINE_REGISTER_TYPE(HoseConnectorTweener) {
    r.Name("Sprocklet.Pipes.HoseConnectorTweener").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
