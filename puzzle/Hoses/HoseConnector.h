#pragma once
// A hose connection point: the free end of a draggable hose (movable) or a socket. It reports joins
// and separations through the BaseConnector events with itself first.
#include "engine/scene/Ref.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class HoseConnectorTweener;

class HoseConnector : public engine::content::SerializedComponent<HoseConnector, BaseConnector> {
public:
    // True for the free end of a hose; fixed in the template.
    bool isMovableConnector = false;
    engine::scene::Ref<HoseConnectorTweener> tweener;

    bool IsMovableConnector() const { return isMovableConnector; }

    void Initialize() override;
    // Attaches a skin object: its transform becomes the joint's mesh, its tweener the effects.
    void SetMeshTransform(engine::scene::Transform* meshTransform, HoseConnectorTweener* connectorTweener);

protected:
    void OnDisable() override;

private:
    void OnTweenerMaterialSet() { SetLockedConnectorState(); }
};
ENGINE_DECLARE_TYPE(HoseConnector);

}  // namespace Sprocklet::Pipes
