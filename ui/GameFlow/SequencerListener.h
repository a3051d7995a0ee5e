#pragma once
// Remembers the last state the flow exited (suspended states are not exits), for the menu's
// skip-lobby rule.
#include "engine/core/base/Lifetime.h"
#include "ui/FlowKit/ISequencer.h"

class SequencerListener {
public:
    using StatePtr = Modules::UiKit::FlowKit::ISequencer::StatePtr;

    explicit SequencerListener(Modules::UiKit::FlowKit::ISequencer& sequencer);

    const StatePtr& LastState() const { return lastState; }
    void SetLastState(StatePtr state) { lastState = std::move(state); }

private:
    StatePtr lastState;
    // Owns the exit subscription: it goes with the listener.
    engine::LifetimeAnchor lifetime;
};
