#pragma once
// A funnel: a pipe whose child handler collects droplets. Full, its first joint becomes the segment's
// initial connector and the pipe converts to the liquid most of its droplets carry; the route's pipe
// spouts then get its droplets instead of emitting their own (TransferWater). Empty again, the route
// from it is switched off. A final funnel (the default) ends all droplet collection once it is full.
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "puzzle/Liquids/FunnelParticlesHandler.h"
#include "puzzle/Pipes/Pipe.h"

namespace Sprocklet::Pipes {

class LiquidSource;

class Funnel : public engine::content::SerializedComponent<Funnel, Pipe> {
public:
    // A final funnel is full: every funnel ignores droplets. Cleared when any funnel wakes.
    static bool isFinalFunnelActive;

    engine::Event<> OnFunnelFull;
    engine::Event<> OnFunnelEmpty;
    bool isFinal = true;
    Ref<BaseConnector> initConnector;
    Ref<FunnelParticlesHandler> funnelParticlesHandler;

    bool IsFinal() const { return isFinal; }
    // Hands a spout's sources to the funnel as one output group, converting to `converterType`.
    void TransferWater(const std::vector<LiquidSource*>& outputs, LiquidType converterType);

    Funnel() = default;
    // Kept: Pipe's copy carries the flow state, which no registered field holds.
    Funnel(const Funnel& other);

protected:
    void OnWake() override;

private:
    void OnFull(LiquidType liquid);
    void OnEmpty();
    void OnSegmentComplete();
    void Unsubscribe();
};
ENGINE_DECLARE_TYPE(Funnel);

}  // namespace Sprocklet::Pipes
