/*
 * Implements the chained setters of a flow transition and the test that decides whether it may be
 * taken. The setters keep one rule between them: a transition that suspends its state has the exit
 * type Rollback. CheckPredicates first asks whether the target's advertised placement is on offer
 * and only then runs the flow builder's conditions, so a placement that is off blocks the
 * transition whatever the conditions say.
 */
#include "ui/FlowKit/SequencerTransition.h"

#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"
#include "ui/FlowKit/ISequencerState.h"

namespace Modules::UiKit::FlowKit {

using General::Abstraction::RewardedVideoShowingAdsState;

ISequencerTransition& SequencerTransition::SetPriority(int value) {
    priority = value;
    return *this;
}

ISequencerTransition& SequencerTransition::SetTargetState(std::shared_ptr<ISequencerState> state) {
    to = state;
    return *this;
}

ISequencerTransition& SequencerTransition::SetAlias(std::string value) {
    alias = std::move(value);
    return *this;
}

ISequencerTransition& SequencerTransition::SetExitType(StateExitType value) {
    exitType = value;
    // The last call wins: SetShouldSuspendState(true) followed by SetExitType(Exit) ends as Exit
    // without suspending, while the reverse order ends as Rollback with suspending.
    if (value != StateExitType::Rollback) shouldSuspendState = false;
    return *this;
}

ISequencerTransition& SequencerTransition::SetPredicates(const PredicateList& value) {
    predicates = value;
    return *this;
}

ISequencerTransition& SequencerTransition::AddPredicates(Predicate predicate) {
    // The list is absent until something is set, so the first added predicate creates it.
    if (!predicates) predicates.emplace();
    predicates->push_back(std::move(predicate));
    return *this;
}

ISequencerTransition& SequencerTransition::SetIsDefault(bool value) {
    isDefault = value;
    return *this;
}

ISequencerTransition& SequencerTransition::SetShouldSuspendState(bool value) {
    shouldSuspendState = value;
    // A suspended state is returned to by rollback.
    if (value) exitType = StateExitType::Rollback;
    return *this;
}

bool SequencerTransition::IsPlacementOffered(const ISequencerState& target) const {
    auto advertised = std::dynamic_pointer_cast<IAdvertisedScreenSettings>(target.Settings());
    // Missing settings and settings of another kind both give null here, and such a target passes.
    if (!advertised) return true;
    auto adManager = General::Services::AdvertisingManager();
    if (!adManager) {
        // Nothing could serve the offer, so the screen has nothing to show.
        engine::Log::Error("No advertising manager to check the placement '" + advertised->Placement() + "' of state " +
                           std::to_string(target.StateId()) + " (" + target.StateAlias() + ")");
        return false;
    }
    return adManager->GetPlacementSettings(advertised->Placement()).showAdsState != RewardedVideoShowingAdsState::None;
}

bool SequencerTransition::CheckPredicates() {
    // An expired target skips the placement check, and the predicates alone decide.
    if (auto target = to.lock(); target && !IsPlacementOffered(*target)) return false;
    if (!predicates) return true;
    // A predicate may change the list (it is the flow builder's code): walk a copy.
    const PredicateList checks = *predicates;
    // Every predicate must hold; the first false one ends the walk, and an empty one counts as
    // met.
    for (const Predicate& predicate : checks)
        if (predicate && !predicate()) return false;
    return true;
}

ENGINE_REGISTER_TYPE(SequencerTransition) {
    r.Name("Modules.UiKit.FlowKit.SequencerTransition").Interface<ISequencerTransition>();
}

}  // namespace Modules::UiKit::FlowKit
