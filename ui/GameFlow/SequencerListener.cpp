/*
 * Each exit overwrites one weak reference, so only the latest state remains.
 */
#include "ui/GameFlow/SequencerListener.h"

SequencerListener::SequencerListener(Modules::UiKit::FlowKit::ISequencer& sequencer) {
    sequencer.OnExitState().Add(lifetime.GetOwner(), [this](const StatePtr& state) { lastState = state; });
}
