#pragma once
// A converter's outlet effect: particles at the inlet joint coloured from the incoming liquid to the
// converted one. Added to the converter's object when it wakes.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

class ConverterLiquidEffectController : public engine::content::SerializedComponent<ConverterLiquidEffectController> {
public:
    engine::scene::Ref<engine::scene::SceneObject> vfx;
    engine::Color endColor;

    engine::Color EndColor() const { return endColor; }
    void SetEndColor(const engine::Color& value) { endColor = value; }

    // Starts the pipe data's effect under `root`, its gradient running from the liquid's colour to endColor.
    void SpawnVfx(engine::scene::Transform* root, LiquidType liquid);
    // Stops the running effect; it goes 2 s later.
    void StopVfx();
};
ENGINE_DECLARE_TYPE(ConverterLiquidEffectController);

}  // namespace Sprocklet::Pipes
