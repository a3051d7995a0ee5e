#pragma once
// The small value types of the screen flow: how a state is left, what entering it does instead of
// entering it, and the priorities its transitions are tried by.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::FlowKit {

// Exit: leave by the first passing transition; Rollback: return to the previous state of the history.
enum class StateExitType { Exit = 0, Rollback = 1 };

// What entering a state does instead of entering it.
enum class StateSkipType { None = 0, Exit = 1, Rollback = 2 };

// Lower numbers are tried first; a new transition has Medium.
struct TransitionPriority {
    static constexpr int High = 0;
    static constexpr int Medium = 1;
    static constexpr int Low = 2;
};

ENGINE_REGISTER_TYPE_INLINE(StateExitType) {
    r.Name("Modules.UiKit.FlowKit.StateExitType")
        .Value("Exit", StateExitType::Exit)
        .Value("Rollback", StateExitType::Rollback);
}
ENGINE_REGISTER_TYPE_INLINE(StateSkipType) {
    r.Name("Modules.UiKit.FlowKit.StateSkipType")
        .Value("None", StateSkipType::None)
        .Value("Exit", StateSkipType::Exit)
        .Value("Rollback", StateSkipType::Rollback);
}

}  // namespace Modules::UiKit::FlowKit
