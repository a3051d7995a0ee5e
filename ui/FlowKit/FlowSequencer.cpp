/*
 * Moves the flow along one route: Run, ExecuteTransition, ExitState, RollbackState and SetState by
 * alias all end in the pointer form of SetState, which records the state in the history and passes
 * it to InternalSetState for the callbacks. Those callbacks may call back in, so switches can
 * nest, and switchDepth bounds that. `states` is the list searched by alias, while `retained` only
 * keeps objects alive and outlasts removal. An entry state must be set before Run; after that
 * CloseCurrentState picks exit or rollback by how the current state was entered.
 */
#include "ui/FlowKit/FlowSequencer.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"
#include "ui/FlowKit/SequencerState.h"
#include "ui/FlowKit/SequencerTransition.h"

namespace Modules::UiKit::FlowKit {

namespace {
std::string NoStateText(const std::string& alias) {
    return "No state for alias " + alias + " found";
}
}  // namespace

FlowSequencer::FlowSequencer() {
    // Both events start with an empty handler, as every flow event does.
    onEnterState.AddUnowned(StateEvent::Handler([](const StatePtr&) {}));
    onExitState.AddUnowned(StateEvent::Handler([](const StatePtr&) {}));
}

FlowSequencer::~FlowSequencer() {
    // A state may outlive the sequencer through another owner, so its back pointer is cleared,
    // unless it has since been given to a different sequencer.
    for (const StatePtr& state : retained)
        if (state->Sequencer() == this) state->SetSequencer(nullptr);
}

FlowSequencer& FlowSequencer::Instance() {
    static FlowSequencer instance;
    return instance;
}

void FlowSequencer::Retain(const StatePtr& state) {
    if (state && retainedSet.insert(state.get()).second) retained.push_back(state);
}

void FlowSequencer::SetUpCreatedState(const StatePtr& state, const std::string& stateAlias,
                                      const std::string& blueprintAlias, const std::string& windowShowReason,
                                      std::shared_ptr<IScreenSettings> settings) {
    // An empty blueprint or state alias leaves the state's own value in place; the show reason is
    // written even when empty.
    if (!blueprintAlias.empty()) state->SetBlueprintAlias(blueprintAlias);
    state->SetWindowShowReason(windowShowReason);
    if (!stateAlias.empty()) state->SetStateAlias(stateAlias);
    state->SetSequencer(this);
    state->SetSettings(std::move(settings));
    AddState(state);
}

ISequencer::StatePtr FlowSequencer::CreateState(const std::string& stateAlias, const std::string& blueprintAlias,
                                                const std::string& windowShowReason,
                                                std::shared_ptr<IScreenSettings> settings) {
    return CreateState<SequencerState>(stateAlias, blueprintAlias, windowShowReason, std::move(settings));
}

void FlowSequencer::AddState(const StatePtr& state) {
    if (!state) return;
    // Ids are compared as well as pointers, so a second object with a known id is dropped and not
    // retained.
    const bool known = std::any_of(states.begin(), states.end(),
                                   [&](const StatePtr& s) { return s == state || s->StateId() == state->StateId(); });
    if (known) return;
    states.push_back(state);
    Retain(state);
}

void FlowSequencer::AddStates(const std::vector<StatePtr>& list) {
    for (const StatePtr& state : list) AddState(state);
}

void FlowSequencer::RemoveState(const StatePtr& state) {
    // Only the listing goes. The object stays in `retained`, so transitions that still target it
    // keep a valid pointer.
    if (auto it = std::find(states.begin(), states.end(), state); it != states.end()) states.erase(it);
}

ISequencer::StatePtr FlowSequencer::FindState(const std::string& stateAlias) const {
    // Without this, an empty alias would match the first state that has none.
    if (stateAlias.empty()) return nullptr;
    for (const StatePtr& state : states)
        if (state->StateAlias() == stateAlias) return state;
    return nullptr;
}

ISequencer::StatePtr FlowSequencer::GetState(const std::string& stateAlias) const {
    return FindState(stateAlias);
}

void FlowSequencer::SetState(const std::string& stateAlias, bool suspendCurrent, StateExitType exitType) {
    StatePtr state = FindState(stateAlias);
    if (!state) throw engine::ArgumentException(NoStateText(stateAlias));
    SetState(state, suspendCurrent, exitType);
}

void FlowSequencer::SetState(const StatePtr& state, bool suspendCurrent, StateExitType exitType) {
    if (!state) return;
    // Checked before the push, so a refused call adds nothing to the history. With a history of
    // 50, fifty switches may run inside one another and the next is refused.
    if (switchDepth >= stateStack.Depth()) {
        engine::Log::Error(engine::Format("State switches nested deeper than {0}: the flow stays at state {1} ({2})",
                                          stateStack.Depth(), currentState ? currentState->StateId() : -1,
                                          currentState ? currentState->StateAlias() : std::string()));
        return;
    }
    // The state may never have been added to `states`, so this can be the first time the sequencer
    // takes hold of it.
    Retain(state);
    stateStack.Push(state);
    InternalSetState(state, suspendCurrent, exitType);
}

void FlowSequencer::SetEntryState(const std::string& stateAlias) {
    StatePtr state = FindState(stateAlias);
    if (!state) throw engine::ArgumentException(NoStateText(stateAlias));
    entryState = state;
}

void FlowSequencer::SetEntryState(const StatePtr& state) {
    Retain(state);
    entryState = state;
}

void FlowSequencer::Run() {
    if (!entryState) throw engine::Exception("No entry state found");
    SetState(entryState, false, StateExitType::Exit);
}

void FlowSequencer::InternalSetState(const StatePtr& newState, bool suspendCurrent, StateExitType exitType) {
    if (!newState || newState == currentState) return;
    // Counted by an object so that early returns and exceptions from callbacks lower the depth
    // too.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(switchDepth);

    // Held here: an exit handler may change the current state.
    const StatePtr old = currentState;
    // A state with a skip type was passed through without being entered, so it gets no exit
    // callbacks either. Suspending raises no exit event.
    if (old && old->StateSkip() == StateSkipType::None) {
        if (suspendCurrent) {
            old->OnSuspend();
        } else {
            onExitState.Raise(old);
            old->OnExit();
        }
    }
    engine::Log::Info(
        engine::Format("State: set from {0} ({1}) to {2} ('{3}')", old ? std::to_string(old->StateId()) : std::string(),
                       old ? old->StateAlias() : std::string(), newState->StateId(), newState->StateAlias()));
    // Made current before the skip type is acted on or OnEnter runs, because both may start a
    // nested switch that works from currentState.
    currentState = newState;
    // The exit type says how the new state will later be closed, not how the old one was left:
    // CloseCurrentState reads it.
    newState->SetCurrentExitType(exitType);

    switch (newState->StateSkip()) {
        case StateSkipType::None:
            break;
        case StateSkipType::Exit:
            ExitState(newState);
            return;
        case StateSkipType::Rollback:
            // With a history of A, S where S skips by rollback, both are popped and A is set
            // again, so S is never entered.
            RollbackState();
            return;
        default:
            return;
    }
    if (newState->IsSuspended()) {
        newState->OnUnsuspend();
        return;
    }
    onEnterState.Raise(newState);
    // Nothing may follow this that relies on newState being current, since OnEnter can already
    // have switched away.
    newState->OnEnter();
}

void FlowSequencer::CloseCurrentState() {
    if (!currentState) return;
    switch (currentState->CurrentExitType()) {
        case StateExitType::Rollback:
            RollbackState();
            return;
        case StateExitType::Exit:
            ExitState(currentState);
            return;
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    throw engine::Exception(
        engine::Format("Invalid Exit Type at state {0} - ({1})", currentState->StateId(), currentState->StateAlias()));
}

void FlowSequencer::TakeTransition(const ISequencerTransition& transition) {
    SetState(transition.To(), transition.ShouldSuspendState(), transition.ExitType());
}

void FlowSequencer::ExitState() {
    if (currentState) ExitState(currentState);
}

// The transitions come from currentState; the argument only supplies the id for the error text.
// Any-state transitions are not considered here.
void FlowSequencer::ExitState(const StatePtr& exitFromState) {
    if (!currentState) return;
    // A copy: predicates and the switch itself may change the list.
    TransitionList ordered = currentState->Transitions();
    // Priorities 1, 0, 1 are tried as second, first, third.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TransitionPtr& a, const TransitionPtr& b) { return a->Priority() < b->Priority(); });
    for (const TransitionPtr& transition : ordered) {
        if (transition->CheckPredicates()) {
            TakeTransition(*transition);
            return;
        }
    }
    // Read again, since a predicate may have changed the list or the current state. The default
    // transition is taken without asking its predicates.
    const TransitionList& added = currentState->Transitions();
    auto fallback = std::find_if(added.begin(), added.end(), [](const TransitionPtr& t) { return t->IsDefault(); });
    if (fallback != added.end()) {
        const TransitionPtr transition = *fallback;
        engine::Log::Error("Performing default transition");
        TakeTransition(*transition);
        return;
    }
    engine::Log::Error(engine::Format("No suitable state found while exiting from {0}",
                                      exitFromState ? std::to_string(exitFromState->StateId()) : std::string()));
}

void FlowSequencer::RollbackState() {
    if (stateStack.Count() <= 1) return;
    stateStack.Pop();
    // Both entries are popped because SetState pushes the target again: a history of main,
    // settings becomes empty, then main. Passing on the target's own exit type keeps main an exit
    // state although it was reached by rollback.
    const StatePtr previous = stateStack.Pop();
    SetState(previous, false, previous->CurrentExitType());
}

// The current state's transitions win over any-state ones with the same alias. Predicates and
// priority are not consulted, and an unknown alias does nothing.
void FlowSequencer::ExecuteTransition(const std::string& transitionAlias) {
    auto matches = [&](const TransitionPtr& t) { return t->Alias() == transitionAlias; };
    TransitionPtr chosen;
    if (currentState) {
        const TransitionList& own = currentState->Transitions();
        if (auto it = std::find_if(own.begin(), own.end(), matches); it != own.end()) chosen = *it;
    }
    if (!chosen) {
        auto it = std::find_if(anyStateTransitions.begin(), anyStateTransitions.end(), matches);
        if (it != anyStateTransitions.end()) chosen = *it;
    }
    if (chosen) TakeTransition(*chosen);
}

void FlowSequencer::MakeAnyStateTransition(const StatePtr& state, const std::string& transitionAlias,
                                           StateExitType exitType, const PredicateList& predicates) {
    Retain(state);
    auto transition = std::make_shared<SequencerTransition>();
    transition->SetTargetState(state).SetExitType(exitType).SetPredicates(predicates).SetAlias(transitionAlias);
    anyStateTransitions.push_back(transition);
}

void FlowSequencer::MakeAnyStateTransition(const StatePtr& state, const std::string& transitionAlias,
                                           const PredicateList& predicates) {
    MakeAnyStateTransition(state, transitionAlias, StateExitType::Exit, predicates);
}

void FlowSequencer::SetAnyStateTransitions(TransitionList transitions) {
    for (const TransitionPtr& transition : transitions)
        if (transition) Retain(transition->To());
    anyStateTransitions = std::move(transitions);
}

// Searches the listed states in list order, then the any-state transitions. What a removed state
// owns is not found.
ISequencer::TransitionList FlowSequencer::GetTransitionsToState(const StatePtr& state) const {
    TransitionList found;
    for (const StatePtr& owner : states)
        for (const TransitionPtr& transition : owner->Transitions())
            if (transition->To() == state) found.push_back(transition);
    for (const TransitionPtr& transition : anyStateTransitions)
        if (transition->To() == state) found.push_back(transition);
    return found;
}

ISequencer::TransitionList FlowSequencer::GetTransitionsWithAlias(const std::string& transitionAlias) const {
    TransitionList found;
    for (const StatePtr& owner : states)
        for (const TransitionPtr& transition : owner->Transitions())
            if (transition->Alias() == transitionAlias) found.push_back(transition);
    for (const TransitionPtr& transition : anyStateTransitions)
        if (transition->Alias() == transitionAlias) found.push_back(transition);
    return found;
}

// The replacement goes to the end of the list. Only transitions owned by listed states are
// redirected; the current state, entry state, history and any-state transitions keep oldState, so
// replace a state before they refer to it, as the builder does.
void FlowSequencer::ReplaceState(const StatePtr& oldState, const StatePtr& newState) {
    if (!oldState || !newState) return;
    // Gathered while oldState is still listed, so a transition from it to itself is redirected as
    // well.
    std::vector<StatePtr> pointing;
    for (const StatePtr& state : states) {
        const TransitionList& list = state->Transitions();
        if (std::any_of(list.begin(), list.end(), [&](const TransitionPtr& t) { return t->To() == oldState; }))
            pointing.push_back(state);
    }
    RemoveState(oldState);
    newState->Copy(*oldState);
    states.push_back(newState);
    Retain(newState);
    for (const StatePtr& state : pointing)
        for (const TransitionPtr& transition : state->Transitions())
            if (transition->To() == oldState) transition->SetTargetState(newState);
}

ENGINE_REGISTER_TYPE(FlowSequencer) {
    r.Name("Modules.UiKit.FlowKit.FlowSequencer").Interface<ISequencer>();
}

}  // namespace Modules::UiKit::FlowKit
