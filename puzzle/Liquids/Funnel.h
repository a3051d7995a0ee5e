#pragma once
// A funnel: a pipe that collects droplets and becomes the segment's source when full.
#include "engine/core/meta/Event.h"
#include "puzzle/Pipes/Pipe.h"

namespace Sprocklet::Pipes {

class Funnel : public engine::content::SerializedComponent<Funnel, Pipe> {
public:
    engine::Event<> OnFunnelFull;
    engine::Event<> OnFunnelEmpty;
};
ENGINE_DECLARE_TYPE(Funnel);

}  // namespace Sprocklet::Pipes
