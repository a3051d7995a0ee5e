#pragma once
// A valve of the segment: turning it rotates the pipe under it.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"

namespace Sprocklet::Pipes {

class ValveHandler : public engine::content::SerializedComponent<ValveHandler> {
public:
    // Raised when a valve turned its pipe (the pipes controller asks for a route update).
    static engine::Event<>& OnPipeRotated();

    // Back to the segment's start (the pipes controller's ResetPipes).
    virtual void Reset() {}
    // Shows the valve's tutorial hint when its conditions hold.
    virtual void TryShowTutorial() {}
};
ENGINE_DECLARE_TYPE(ValveHandler);

}  // namespace Sprocklet::Pipes
