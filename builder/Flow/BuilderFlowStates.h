#pragma once
// The kit's two builder flow states. Entering one hands the state's settings to the builder service,
// closes the state when the service raises its exit event, and starts the visit: the unlock state asks
// for the next show (closing at once when there is none), the free-look state starts free look with
// the camera at the home location. Leaving stops listening to the service.
#include "engine/core/base/Lifetime.h"
#include "ui/FlowKit/SequencerState.h"

namespace Modules::UiKit::Builder {
class IBuilderService;
}

namespace Modules::UiKit::FlowKit {

class BuilderStateBase : public SequencerState {
public:
    void OnExit() override;

protected:
    // The base entry, the settings handed over and the exit listened to; the service, or null (with an
    // error, the state closed) when none is bound.
    std::shared_ptr<Builder::IBuilderService> EnterBuilder();

private:
    // Owns the exit subscription: it dies with the state.
    engine::LifetimeAnchor lifetime;
    std::weak_ptr<Builder::IBuilderService> listened;
};

class BuilderUnlockState : public BuilderStateBase {
public:
    void OnEnter() override;
};

class BuilderFreeLookState : public BuilderStateBase {
public:
    void OnEnter() override;
};

ENGINE_DECLARE_TYPE(BuilderStateBase);
ENGINE_DECLARE_TYPE(BuilderUnlockState);
ENGINE_DECLARE_TYPE(BuilderFreeLookState);

}  // namespace Modules::UiKit::FlowKit
