#pragma once
// The funnel's 2D trigger: counts the "Water" droplets falling in. It turns full when
// neededParticlesCount are inside, or enableFunnelDelay after a droplet entered; while full it hands the
// oldest droplet to a random source of the next output group every deleteParticleDelay, and turns empty
// once no droplet has been inside for disableFunnelDelay. Its timed steps are bound to its owner.
#include <map>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

class LiquidParticle;
class LiquidSource;

class FunnelParticlesHandler : public engine::content::SerializedComponent<FunnelParticlesHandler> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using Outputs = std::vector<Ref<LiquidSource>>;

    engine::Event<LiquidType> OnFull;
    engine::Event<> OnEmpty;
    std::vector<Ref<LiquidParticle>> particles;
    int neededParticlesCount = 5;
    float deleteParticleDelay = 0.1f;
    float enableFunnelDelay = 2.f;
    float disableFunnelDelay = 0.25f;
    int currentOutput = 0;
    float emptyTime = 0.f;
    bool isFull = false;
    engine::tween::Tween deletionTween;
    std::vector<Outputs> liquidOutputs;
    std::map<LiquidType, int> countsByType;

    // Every liquid counted at 0; the droplet count and hand-on interval from the sand-level data.
    void Setup();
    // Adds one output group (a spout's sources); a full funnel without a pending step starts handing on.
    void AddOutputs(Outputs outputs);
    // The liquid other than None with the most droplets inside (the first in liquid order on a tie),
    // Water when none is inside.
    LiquidType DominantLiquid() const;

protected:
    void OnTriggerBegin2D(engine::physics2d::Collider2D& other) override;

private:
    void StartTransfer();
    void TransferNextParticles();
    void HandOn(LiquidSource& source);
    void StopTransfer();
};
ENGINE_DECLARE_TYPE(FunnelParticlesHandler);

}  // namespace Sprocklet::Pipes
