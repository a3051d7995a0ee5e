#pragma once
// The flow's transition. It does not keep its target alive: the sequencer keeps every state it was
// given (a transition to a state nobody holds any more leads nowhere). A target whose settings name a
// rewarded placement passes only while that placement shows ads at the current level.
#include "ui/FlowKit/ISequencerTransition.h"

namespace Modules::UiKit::FlowKit {

class SequencerTransition : public ISequencerTransition {
public:
    int Priority() const override { return priority; }
    std::shared_ptr<ISequencerState> To() const override { return to.lock(); }
    const std::string& Alias() const override { return alias; }
    StateExitType ExitType() const override { return exitType; }
    const std::optional<PredicateList>& Predicates() const override { return predicates; }
    bool IsDefault() const override { return isDefault; }
    bool ShouldSuspendState() const override { return shouldSuspendState; }

    ISequencerTransition& SetPriority(int value) override;
    ISequencerTransition& SetTargetState(std::shared_ptr<ISequencerState> state) override;
    ISequencerTransition& SetAlias(std::string value) override;
    ISequencerTransition& SetExitType(StateExitType value) override;
    ISequencerTransition& SetPredicates(const PredicateList& value) override;
    ISequencerTransition& AddPredicates(Predicate predicate) override;
    ISequencerTransition& SetIsDefault(bool value) override;
    ISequencerTransition& SetShouldSuspendState(bool value) override;

    bool CheckPredicates() override;

private:
    // Whether the target's advertised placement (when it has one) can be offered at all.
    bool IsPlacementOffered(const ISequencerState& target) const;

    int priority = TransitionPriority::Medium;
    std::weak_ptr<ISequencerState> to;
    std::optional<PredicateList> predicates;
    std::string alias;
    StateExitType exitType = StateExitType::Exit;
    bool isDefault = false;
    bool shouldSuspendState = false;
};

ENGINE_DECLARE_TYPE(SequencerTransition);

}  // namespace Modules::UiKit::FlowKit
