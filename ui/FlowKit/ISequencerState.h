#pragma once
// One node of the screen flow: the screen it shows (template alias, show reason, settings), its name
// in the flow, its outgoing transitions and its enter / exit / suspend hooks. The Goes* builders
// return the state itself, for chaining.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "ui/FlowKit/FlowTypes.h"
#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/ISequencerTransition.h"

namespace Modules::UiKit::FlowKit {

class ISequencer;

class ISequencerState {
public:
    using StatePtr = std::shared_ptr<ISequencerState>;
    using TransitionPtr = std::shared_ptr<ISequencerTransition>;
    using TransitionList = std::vector<TransitionPtr>;
    using PredicateList = ISequencerTransition::PredicateList;

    virtual ~ISequencerState() = default;

    virtual engine::Event<>& OnEnterEvent() = 0;
    virtual engine::Event<>& OnExitEvent() = 0;
    virtual engine::Event<>& OnSuspendEvent() = 0;
    virtual engine::Event<>& OnUnsuspendEvent() = 0;

    virtual int StateId() const = 0;
    virtual const std::string& BlueprintAlias() const = 0;
    virtual void SetBlueprintAlias(std::string alias) = 0;
    virtual const std::string& WindowShowReason() const = 0;
    virtual void SetWindowShowReason(std::string reason) = 0;
    virtual const std::string& StateAlias() const = 0;
    virtual void SetStateAlias(std::string alias) = 0;
    virtual bool IsExclusiveUI() const = 0;
    virtual void SetIsExclusiveUI(bool value) = 0;
    virtual bool IsSuspended() const = 0;
    virtual void SetIsSuspended(bool value) = 0;
    virtual StateSkipType StateSkip() const = 0;
    virtual void SetStateSkip(StateSkipType value) = 0;
    virtual StateExitType CurrentExitType() const = 0;
    virtual void SetCurrentExitType(StateExitType value) = 0;
    // The owning sequencer; it clears this when it goes away.
    virtual ISequencer* Sequencer() const = 0;
    virtual void SetSequencer(ISequencer* sequencer) = 0;
    virtual TransitionList& Transitions() = 0;
    // The list object itself: states copied from one another share it.
    virtual std::shared_ptr<TransitionList> SharedTransitions() const = 0;
    virtual std::shared_ptr<IScreenSettings> Settings() const = 0;
    virtual void SetSettings(std::shared_ptr<IScreenSettings> settings) = 0;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnSuspend() = 0;
    virtual void OnUnsuspend() = 0;
    virtual void CloseState() = 0;

    virtual void Copy(const ISequencerState& state) = 0;
    virtual ISequencerTransition& MakeTransition(const StatePtr& state) = 0;

    virtual ISequencerState& GoesTo(const StatePtr& state, StateExitType exitType,
                                    const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesTo(const StatePtr& state, const std::string& transitionAlias, StateExitType exitType,
                                    const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesTo(const StatePtr& state, const std::string& transitionAlias,
                                    const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesTo(const StatePtr& state, int priority, const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesTo(const StatePtr& state, int priority, StateExitType exitType,
                                    const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesTo(const StatePtr& state, const PredicateList& predicates = {}) = 0;

    // Adds to `state` a transition into this state.
    virtual ISequencerState& GoesAfter(const StatePtr& state, StateExitType exitType,
                                       const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesAfter(const StatePtr& state, const PredicateList& predicates = {}) = 0;
    // Adds to the sequencer a transition into this state that applies from every state.
    virtual ISequencerState& GoesAfterAnyState(const std::string& transitionAlias, StateExitType exitType,
                                               const PredicateList& predicates = {}) = 0;
    virtual ISequencerState& GoesAfterAnyState(const std::string& transitionAlias,
                                               const PredicateList& predicates = {}) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ISequencerState) {
    r.Name("Modules.UiKit.FlowKit.ISequencerState").AsInterface();
}

}  // namespace Modules::UiKit::FlowKit
