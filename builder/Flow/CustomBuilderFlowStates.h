#pragma once
// The game's builder flow states. Both hide the game camera's object and the game light while the
// builder runs and bring the light back on leaving (the menu restores the camera). The unlock state
// opens the builder only when the rewarded placement "BuilderUnlock" is offered at the current level,
// and first grants the next item's price in stars, so the item shown is always affordable.
#include "builder/Flow/BuilderFlowStates.h"

namespace Modules::UiKit::FlowKit {

class CustomBuilderUnlockState : public BuilderUnlockState {
public:
    static constexpr std::string_view RewardedVideoPlacement = "BuilderUnlock";

    void OnEnter() override;
    void OnExit() override;
};

class CustomBuilderFreeLookState : public BuilderFreeLookState {
public:
    void OnEnter() override;
    void OnExit() override;
};

ENGINE_DECLARE_TYPE(CustomBuilderUnlockState);
ENGINE_DECLARE_TYPE(CustomBuilderFreeLookState);

}  // namespace Modules::UiKit::FlowKit
