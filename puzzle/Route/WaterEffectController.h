#pragma once
// The route solver of one segment, on the segment template's root.
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class WaterEffectController : public engine::content::SerializedComponent<WaterEffectController> {
public:
    // The joint the route walk starts from.
    engine::scene::Ref<BaseConnector> initialConnector;

    // Switches the initial liquid off (a funnel became empty).
    virtual void TurnInitLiquidOff() {}
};
ENGINE_DECLARE_TYPE(WaterEffectController);

}  // namespace Sprocklet::Pipes
