/*
 * Implements a flow node that shows a screen on entry and closes itself when that screen hides.
 * Each entry makes a new notifier, hooks closeHandler to its hide event and passes it to the UI
 * manager with the settings; the hide then runs through CloseState to the sequencer, which
 * performs the exit. The Goes* builders all end in MakeTransition or in the sequencer's any-state
 * list. A state needs its sequencer before it can close or use GoesAfterAnyState, and must be held
 * by a shared_ptr before others can lead to it.
 */
#include "ui/FlowKit/SequencerState.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "ui/FlowKit/ISequencer.h"
#include "ui/FlowKit/SequencerTransition.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Modules::UiKit::FlowKit {

namespace {
// Shared by all states and taken at construction, so ids follow creation order: from 0, the first
// two states get 0 and 1.
int nextStateId = 0;
}

int SequencerState::NextStateId() {
    return nextStateId;
}

// States already made keep their ids, so resetting to 0 while state 0 lives gives the next one id
// 0 as well.
void SequencerState::ResetNextStateId(int value) {
    nextStateId = value;
}

SequencerState::SequencerState() : transitions(std::make_shared<TransitionList>()), stateId(nextStateId++) {
    // Every event starts with an empty handler, as every flow event does.
    for (engine::Event<>* event : {&onEnterEvent, &onExitEvent, &onSuspendEvent, &onUnsuspendEvent})
        event->AddUnowned(engine::Delegate<void()>([] {}));
    // Kept as a member because RemoveOnHide must be given the same handler that AddOnHide
    // received.
    closeHandler = engine::Delegate<void()>(this, &SequencerState::CloseState);
}

void SequencerState::OnEnter() {
    onEnterEvent.Raise();
    // The enter event has been raised by now, so a state without a screen still notifies its
    // listeners; it then stays current until something else closes it.
    if (blueprintAlias.empty()) return;
    const auto ui = General::Services::GetService<IUiManager>();
    if (ui && isExclusiveUI) {
        if (UiScreenManager* screens = ui->ScreenManager()) screens->HideCurrent("close");
    }
    // Drops the hook of an earlier entry; otherwise a late hide from that entry's screen would
    // close the flow's current state.
    UnhookScreen();
    screenStateEvents = std::make_shared<ScreenStateEvents>();
    // Hooked before Show, so a hide raised while the screen is being shown is not lost.
    screenStateEvents->AddOnHide(lifetime.GetOwner(), closeHandler);
    if (ui) ui->Show(blueprintAlias, windowShowReason, settings, screenStateEvents);
}

void SequencerState::OnExit() {
    // Unhooking comes first: a screen that hides after the exit would otherwise call CloseState
    // again and close the state that followed.
    UnhookScreen();
    onExitEvent.Raise();
}

void SequencerState::OnSuspend() {
    // The flag changes before the event, so handlers see the new value. Unlike OnExit, this leaves
    // the hide handler hooked.
    isSuspended = true;
    onSuspendEvent.Raise();
}

void SequencerState::OnUnsuspend() {
    isSuspended = false;
    onUnsuspendEvent.Raise();
}

void SequencerState::CloseState() {
    if (!sequencer) {
        engine::Log::Error("State " + std::to_string(stateId) + " (" + stateAlias + ") has no sequencer to close it");
        return;
    }
    // The sequencer closes whichever state is current, so call this only while this state is the
    // current one.
    sequencer->CloseCurrentState();
}

ISequencerState::StatePtr SequencerState::TargetOfOthers() {
    // The lock gives null when no shared_ptr owns the state, for example when it is a local object
    // or still in its constructor.
    StatePtr self = weak_from_this().lock();
    if (!self)
        engine::Log::Error("State " + std::to_string(stateId) + " (" + stateAlias +
                           ") is not shared: no transition can lead to it");
    return self;
}

void SequencerState::UnhookScreen() {
    if (screenStateEvents) screenStateEvents->RemoveOnHide(closeHandler);
}

// Takes over the other state's id and shares its transition list, so an edge added to either later
// appears in both. Settings, the exclusive and suspended flags, the exit type and event handlers
// are not copied.
void SequencerState::Copy(const ISequencerState& state) {
    stateId = state.StateId();
    sequencer = state.Sequencer();
    stateAlias = state.StateAlias();
    transitions = state.SharedTransitions();
    blueprintAlias = state.BlueprintAlias();
    windowShowReason = state.WindowShowReason();
    stateSkip = state.StateSkip();
}

ISequencerTransition& SequencerState::MakeTransition(const StatePtr& state) {
    auto transition = std::make_shared<SequencerTransition>();
    transition->SetTargetState(state);
    // The list holds shared pointers, so the returned reference survives the vector's growth and
    // stays valid while the transition is listed.
    transitions->push_back(transition);
    return *transition;
}

ISequencerState& SequencerState::AddTransition(const StatePtr& state, int priority, const std::string& alias,
                                               StateExitType exitType, const PredicateList& predicates) {
    // Predicates are set even from an empty list, so the transition then has an empty list rather
    // than none.
    MakeTransition(state).SetPriority(priority).SetAlias(alias).SetExitType(exitType).SetPredicates(predicates);
    return *this;
}

ISequencerState& SequencerState::GoesTo(const StatePtr& state, StateExitType exitType,
                                        const PredicateList& predicates) {
    return AddTransition(state, TransitionPriority::Medium, {}, exitType, predicates);
}

ISequencerState& SequencerState::GoesTo(const StatePtr& state, const std::string& transitionAlias,
                                        StateExitType exitType, const PredicateList& predicates) {
    return AddTransition(state, TransitionPriority::Medium, transitionAlias, exitType, predicates);
}

ISequencerState& SequencerState::GoesTo(const StatePtr& state, const std::string& transitionAlias,
                                        const PredicateList& predicates) {
    return AddTransition(state, TransitionPriority::Medium, transitionAlias, StateExitType::Exit, predicates);
}

ISequencerState& SequencerState::GoesTo(const StatePtr& state, int priority, const PredicateList& predicates) {
    // Overloads fill in what the caller omits: GoesTo(state, 5) gives priority 5, an empty alias
    // and an Exit type, while those without a priority use Medium.
    return AddTransition(state, priority, {}, StateExitType::Exit, predicates);
}

ISequencerState& SequencerState::GoesTo(const StatePtr& state, int priority, StateExitType exitType,
                                        const PredicateList& predicates) {
    return AddTransition(state, priority, {}, exitType, predicates);
}

ISequencerState& SequencerState::GoesTo(const StatePtr& state, const PredicateList& predicates) {
    return AddTransition(state, TransitionPriority::Medium, {}, StateExitType::Exit, predicates);
}

ISequencerState& SequencerState::GoesAfter(const StatePtr& state, StateExitType exitType,
                                           const PredicateList& predicates) {
    if (!state) {
        engine::Log::Error("State " + std::to_string(stateId) + " (" + stateAlias + ") cannot go after no state");
        return *this;
    }
    // The edge is stored in the other state: a.GoesAfter(b) adds b to a. Priority and alias are
    // not set here and keep a new transition's defaults.
    if (StatePtr self = TargetOfOthers()) state->MakeTransition(self).SetExitType(exitType).SetPredicates(predicates);
    return *this;
}

ISequencerState& SequencerState::GoesAfter(const StatePtr& state, const PredicateList& predicates) {
    return GoesAfter(state, StateExitType::Exit, predicates);
}

ISequencerState& SequencerState::GoesAfterAnyState(const std::string& transitionAlias, StateExitType exitType,
                                                   const PredicateList& predicates) {
    if (!sequencer) {
        engine::Log::Error("State " + std::to_string(stateId) + " (" + stateAlias +
                           ") has no sequencer for a transition from any state");
        return *this;
    }
    // An unshared state adds nothing; the error is logged in TargetOfOthers and the chain goes on.
    if (StatePtr self = TargetOfOthers())
        sequencer->MakeAnyStateTransition(self, transitionAlias, exitType, predicates);
    return *this;
}

ISequencerState& SequencerState::GoesAfterAnyState(const std::string& transitionAlias,
                                                   const PredicateList& predicates) {
    return GoesAfterAnyState(transitionAlias, StateExitType::Exit, predicates);
}

ENGINE_REGISTER_TYPE(SequencerState) {
    r.Name("Modules.UiKit.FlowKit.SequencerState").Interface<ISequencerState>();
}

}  // namespace Modules::UiKit::FlowKit
