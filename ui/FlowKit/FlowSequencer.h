#pragma once
// The screen-flow state machine. A switch exits (or suspends) the current state, logs
// "State: set from {0} ({1}) to {2} ('{3}')", makes the new state current with the exit type it came
// by, and enters it (or only resumes it when it was suspended), unless the new state skips entry.
// Closing a state follows its exit type: Rollback pops back along the history, Exit takes the first
// passing transition by priority (ties in added order), else the first default one, else stays.
//
// States that close themselves while entering nest switches; a chain nested deeper than the history
// stops with an error instead of exhausting the stack. Transitions do not keep their targets alive, so
// the sequencer keeps every state it was given (removed or replaced ones too) for its own lifetime.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/FlowKit/ISequencer.h"
#include "ui/FlowKit/StackWithCapacity.h"

namespace Modules::UiKit::FlowKit {

class FlowSequencer : public ISequencer {
public:
    FlowSequencer();
    ~FlowSequencer() override;
    FlowSequencer(const FlowSequencer&) = delete;
    FlowSequencer& operator=(const FlowSequencer&) = delete;

    // A process-wide sequencer made on first read; the game builds its own and does not use it.
    static FlowSequencer& Instance();

    using ISequencer::CreateState;

    StateEvent& OnEnterState() override { return onEnterState; }
    StateEvent& OnExitState() override { return onExitState; }

    void SetState(const std::string& stateAlias, bool suspendCurrent, StateExitType exitType) override;
    void SetState(const StatePtr& state, bool suspendCurrent, StateExitType exitType) override;
    void SetEntryState(const std::string& stateAlias) override;
    void SetEntryState(const StatePtr& state) override;
    void RemoveState(const StatePtr& state) override;
    void ReplaceState(const StatePtr& oldState, const StatePtr& newState) override;
    void Run() override;
    StatePtr GetState(const std::string& stateAlias) const override;
    void CloseCurrentState() override;
    void ExecuteTransition(const std::string& transitionAlias) override;
    void MakeAnyStateTransition(const StatePtr& state, const std::string& transitionAlias, StateExitType exitType,
                                const PredicateList& predicates) override;
    void MakeAnyStateTransition(const StatePtr& state, const std::string& transitionAlias,
                                const PredicateList& predicates) override;
    StatePtr CreateState(const std::string& stateAlias, const std::string& blueprintAlias,
                         const std::string& windowShowReason, std::shared_ptr<IScreenSettings> settings) override;
    TransitionList GetTransitionsToState(const StatePtr& state) const override;
    TransitionList GetTransitionsWithAlias(const std::string& transitionAlias) const override;

    // Ignored when the list holds that object or a state with the same id.
    void AddState(const StatePtr& state);
    void AddStates(const std::vector<StatePtr>& states);

    // Leaves `exitFromState` by the current state's transitions (see the class comment).
    void ExitState(const StatePtr& exitFromState);
    void ExitState();
    void RollbackState();

    const StatePtr& CurrentState() const { return currentState; }
    const StatePtr& EntryState() const { return entryState; }
    const StackWithCapacity<StatePtr>& StateStack() const { return stateStack; }
    const std::vector<StatePtr>& States() const { return states; }
    TransitionList& AnyStateTransitions() { return anyStateTransitions; }
    void SetAnyStateTransitions(TransitionList transitions);

protected:
    void SetUpCreatedState(const StatePtr& state, const std::string& stateAlias, const std::string& blueprintAlias,
                           const std::string& windowShowReason, std::shared_ptr<IScreenSettings> settings) override;

private:
    void InternalSetState(const StatePtr& newState, bool suspendCurrent, StateExitType exitType);
    void TakeTransition(const ISequencerTransition& transition);
    StatePtr FindState(const std::string& stateAlias) const;
    void Retain(const StatePtr& state);

    StateEvent onEnterState;
    StateEvent onExitState;
    StatePtr currentState;
    StatePtr entryState;
    StackWithCapacity<StatePtr> stateStack{50};
    std::vector<StatePtr> states;
    TransitionList anyStateTransitions;

    // Every state the sequencer was given, kept alive (and unhooked from it) until it goes.
    std::vector<StatePtr> retained;
    std::unordered_set<const ISequencerState*> retainedSet;
    // How many switches are running inside one another.
    int switchDepth = 0;
};

ENGINE_DECLARE_TYPE(FlowSequencer);

}  // namespace Modules::UiKit::FlowKit
