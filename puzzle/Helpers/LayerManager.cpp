/*
 * Fills the layer table from the engine's layer names and hands out the one shared copy.
 */
#include "puzzle/Helpers/LayerManager.h"

#include "engine/scene/Layers.h"

namespace HelperClasses {

LayerManager::Layers::Layers() {
    using engine::scene::Layers;
    // The using declaration hides the struct being constructed, so Layers means the engine's class
    // in this body.
    defaultLayer = Layers::NameToLayer(Default);
    uiLayer = Layers::NameToLayer(Ui);
    lateGeometryLayer = Layers::NameToLayer(LateGeometry);
    hoseMovementLayer = Layers::NameToLayer(HoseMovement);
    valveMovementLayer = Layers::NameToLayer(ValveMovement);
    pinMovementLayer = Layers::NameToLayer(PinMovement);
    hoseColliderLayer = Layers::NameToLayer(HoseCollider);
    mudPhysicsLayer = Layers::NameToLayer(MudPhysics);
    mudBorderLayer = Layers::NameToLayer(MudBorder);
    waterLayer = Layers::NameToLayer(Water);
    sandLayer = Layers::NameToLayer(Sand);
    mudPhysicsLayerMask = Layers::GetMask({MudPhysics});
    mudBorderLayerMask = Layers::GetMask({MudBorder});
    pinsLayerMask = Layers::GetMask({PinMovement});
}

// The local static is built on the first call, so the engine's layer names must be in place before
// any getter runs.
const LayerManager::Layers& LayerManager::Table() {
    static const Layers layers;
    return layers;
}

}  // namespace HelperClasses
