#pragma once
// The base of a pipe's fill view: the route solver starts fills and releases through it and
// Pipe::Reset clears it. The base only plays a fill sound; the pipe and hose views draw the liquid.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class BaseFlowViewHandler : public engine::content::SerializedComponent<BaseFlowViewHandler> {
public:
    std::vector<std::string> soundsList = {"tube_full_up_01", "tube_full_up_02", "tube_full_up_03", "tube_full_up_04",
                                           "tube_full_up_05"};

    virtual void Initialize() {}
    // Plays one of soundsList, chosen uniformly.
    virtual void FillPipe(BaseConnector* connector, BaseConnector::LiquidType liquidType, float duration);
    virtual void ReleasePipe(BaseConnector* /*connector*/, float /*duration*/) {}
    virtual void CustomReset() {}
};
ENGINE_DECLARE_TYPE(BaseFlowViewHandler);

}  // namespace Sprocklet::Pipes
