#pragma once
// Drops a fixed number of droplets once, when it wakes: the liquid already lying in a segment.
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "puzzle/Liquids/LiquidSource.h"

namespace Sprocklet::Pipes {

class LiquidPool : public engine::content::SerializedComponent<LiquidPool> {
public:
    engine::scene::Ref<engine::scene::Transform> particlesContainer;
    LiquidSource::LiquidParticleSystemInfo particleSystemInfo;
    int particlesCount = 100;

protected:
    void OnWake() override;
};
ENGINE_DECLARE_TYPE(LiquidPool);

}  // namespace Sprocklet::Pipes
