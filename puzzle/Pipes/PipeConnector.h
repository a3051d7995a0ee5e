#pragma once
// The joint of a rigid pipe: joins the rigid joints whose trigger boxes touch its own, once it is
// initialized (the overlap query at Initialize finds those that already touch).
#include <vector>

#include "engine/physics3d/BoxCollider.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class PipeConnector : public engine::content::SerializedComponent<PipeConnector, BaseConnector> {
public:
    engine::scene::Ref<engine::physics3d::BoxCollider> areaCollider;
    // The rigid joints this joint touches now.
    std::vector<engine::scene::Ref<PipeConnector>> connectedPipeConnectors;

    void Initialize() override;
    virtual void SetDefaults();
    // Joins the rigid joints on the colliders' own objects that are not listed yet.
    void CheckConnection(const std::vector<engine::physics3d::Collider*>& colliders);

protected:
    void OnTriggerBegin(engine::physics3d::Collider& other) override;
    void OnTriggerEnd(engine::physics3d::Collider& other) override;
};
ENGINE_DECLARE_TYPE(PipeConnector);

// A rigid joint the route solver makes pour when every final connector of an all-required segment is served.
class ShowerConnector : public engine::content::SerializedComponent<ShowerConnector, PipeConnector> {};
ENGINE_DECLARE_TYPE(ShowerConnector);

}  // namespace Sprocklet::Pipes
