#pragma once
// Remembers the last state the flow exited (suspended states are not exits), for the menu's
// skip-lobby rule.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "ui/FlowKit/ISequencer.h"

class SequencerListener {
public:
    using StatePtr = Modules::UiKit::FlowKit::ISequencer::StatePtr;

    explicit SequencerListener(Modules::UiKit::FlowKit::ISequencer& sequencer);

    // The sequencer keeps its states alive; held weakly here, since whoever holds the listener is
    // usually held by those states' actions (a strong hold would keep the whole graph alive).
    StatePtr LastState() const { return lastState.lock(); }
    void SetLastState(const StatePtr& state) { lastState = state; }

private:
    std::weak_ptr<Modules::UiKit::FlowKit::ISequencerState> lastState;
    // Owns the exit subscription: it goes with the listener.
    engine::LifetimeAnchor lifetime;
};
