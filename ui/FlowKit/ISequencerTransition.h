#pragma once
// One edge of the screen flow: its target state, alias, priority, exit type, predicates and the
// default and suspend flags. The setters return the transition itself, for chaining.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "ui/FlowKit/FlowTypes.h"

namespace Modules::UiKit::FlowKit {

class ISequencerState;

class ISequencerTransition {
public:
    using Predicate = std::function<bool()>;
    using PredicateList = std::vector<Predicate>;

    virtual ~ISequencerTransition() = default;

    virtual int Priority() const = 0;
    virtual std::shared_ptr<ISequencerState> To() const = 0;
    virtual const std::string& Alias() const = 0;
    virtual StateExitType ExitType() const = 0;
    // None until predicates are set or added.
    virtual const std::optional<PredicateList>& Predicates() const = 0;
    virtual bool IsDefault() const = 0;
    virtual bool ShouldSuspendState() const = 0;

    virtual ISequencerTransition& SetPriority(int priority) = 0;
    virtual ISequencerTransition& SetTargetState(std::shared_ptr<ISequencerState> state) = 0;
    virtual ISequencerTransition& SetAlias(std::string alias) = 0;
    // A type other than Rollback also stops the transition from suspending.
    virtual ISequencerTransition& SetExitType(StateExitType exitType) = 0;
    virtual ISequencerTransition& SetPredicates(const PredicateList& predicates) = 0;
    virtual ISequencerTransition& AddPredicates(Predicate predicate) = 0;
    virtual ISequencerTransition& SetIsDefault(bool isDefault) = 0;
    // Suspending makes the transition return by rollback.
    virtual ISequencerTransition& SetShouldSuspendState(bool shouldSuspendState) = 0;

    virtual bool CheckPredicates() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ISequencerTransition) {
    r.Name("Modules.UiKit.FlowKit.ISequencerTransition").AsInterface();
}

}  // namespace Modules::UiKit::FlowKit
