#pragma once
// The screen-flow state machine: its states, the one current state, the entry state, a bounded
// history and the transitions that apply from every state. Screens never switch screens themselves:
// they fire a named transition or close the current state. Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "ui/FlowKit/ISequencerState.h"

namespace Modules::UiKit::FlowKit {

class ISequencer {
public:
    using StatePtr = ISequencerState::StatePtr;
    using TransitionPtr = ISequencerState::TransitionPtr;
    using TransitionList = ISequencerState::TransitionList;
    using PredicateList = ISequencerState::PredicateList;
    using StateEvent = engine::Event<const StatePtr&>;

    virtual ~ISequencer() = default;

    // Raised with the state about to be entered.
    virtual StateEvent& OnEnterState() = 0;
    // Raised with the state being exited (not when it is only suspended).
    virtual StateEvent& OnExitState() = 0;

    // Throws ArgumentException "No state for alias {alias} found" for an unknown alias.
    virtual void SetState(const std::string& stateAlias, bool suspendCurrent, StateExitType exitType) = 0;
    virtual void SetState(const StatePtr& state, bool suspendCurrent, StateExitType exitType) = 0;
    virtual void SetEntryState(const std::string& stateAlias) = 0;
    virtual void SetEntryState(const StatePtr& state) = 0;
    virtual void RemoveState(const StatePtr& state) = 0;
    virtual void ReplaceState(const StatePtr& oldState, const StatePtr& newState) = 0;
    // Throws "No entry state found" without one.
    virtual void Run() = 0;
    // None for an empty or unknown alias.
    virtual StatePtr GetState(const std::string& stateAlias) const = 0;
    virtual void CloseCurrentState() = 0;
    virtual void ExecuteTransition(const std::string& transitionAlias) = 0;
    virtual void MakeAnyStateTransition(const StatePtr& state, const std::string& transitionAlias,
                                        StateExitType exitType, const PredicateList& predicates) = 0;
    virtual void MakeAnyStateTransition(const StatePtr& state, const std::string& transitionAlias,
                                        const PredicateList& predicates) = 0;
    virtual StatePtr CreateState(const std::string& stateAlias, const std::string& blueprintAlias,
                                 const std::string& windowShowReason, std::shared_ptr<IScreenSettings> settings) = 0;
    virtual TransitionList GetTransitionsToState(const StatePtr& state) const = 0;
    virtual TransitionList GetTransitionsWithAlias(const std::string& transitionAlias) const = 0;

    // A state of class T (default-constructible), set up and registered as CreateState does.
    template <class T>
    std::shared_ptr<T> CreateState(const std::string& stateAlias, const std::string& blueprintAlias,
                                   const std::string& windowShowReason, std::shared_ptr<IScreenSettings> settings) {
        static_assert(std::is_base_of_v<ISequencerState, T>, "T must be a flow state");
        auto state = std::make_shared<T>();
        SetUpCreatedState(state, stateAlias, blueprintAlias, windowShowReason, std::move(settings));
        return state;
    }

    // A state the caller made (a class this folder cannot name), set up and registered as CreateState
    // does; it keeps the id it took when it was made.
    StatePtr CreateState(StatePtr state, const std::string& stateAlias, const std::string& blueprintAlias,
                         const std::string& windowShowReason, std::shared_ptr<IScreenSettings> settings) {
        if (state) SetUpCreatedState(state, stateAlias, blueprintAlias, windowShowReason, std::move(settings));
        return state;
    }

protected:
    // Sets the aliases, show reason, sequencer and settings of a new state and registers it.
    virtual void SetUpCreatedState(const StatePtr& state, const std::string& stateAlias,
                                   const std::string& blueprintAlias, const std::string& windowShowReason,
                                   std::shared_ptr<IScreenSettings> settings) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ISequencer) {
    r.Name("Modules.UiKit.FlowKit.ISequencer").AsInterface();
}

}  // namespace Modules::UiKit::FlowKit
