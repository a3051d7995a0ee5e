#pragma once
// The base flow state. Entering it raises its enter event and, when it names a screen, hides the
// current screen (when exclusive) and shows its own through the UI manager with a fresh notifier whose
// hide closes the state. Leaving it unhooks that notifier first, so hiding the old screen while the
// next state enters does not close the new state. Game states override OnEnter.
#include <memory>
#include <string>

#include "engine/core/base/Lifetime.h"
#include "ui/FlowKit/ISequencerState.h"
#include "ui/FlowKit/ScreenStateEvents.h"

namespace Modules::UiKit::FlowKit {

class SequencerState : public ISequencerState, public std::enable_shared_from_this<SequencerState> {
public:
    SequencerState();
    ~SequencerState() override = default;
    SequencerState(const SequencerState&) = delete;
    SequencerState& operator=(const SequencerState&) = delete;

    // The id the next constructed state takes; states are numbered 0, 1, 2... in construction order.
    static int NextStateId();
    // Starts the numbering again (tests).
    static void ResetNextStateId(int value = 0);

    engine::Event<>& OnEnterEvent() override { return onEnterEvent; }
    engine::Event<>& OnExitEvent() override { return onExitEvent; }
    engine::Event<>& OnSuspendEvent() override { return onSuspendEvent; }
    engine::Event<>& OnUnsuspendEvent() override { return onUnsuspendEvent; }

    int StateId() const override { return stateId; }
    const std::string& BlueprintAlias() const override { return blueprintAlias; }
    void SetBlueprintAlias(std::string alias) override { blueprintAlias = std::move(alias); }
    const std::string& WindowShowReason() const override { return windowShowReason; }
    void SetWindowShowReason(std::string reason) override { windowShowReason = std::move(reason); }
    const std::string& StateAlias() const override { return stateAlias; }
    void SetStateAlias(std::string alias) override { stateAlias = std::move(alias); }
    bool IsExclusiveUI() const override { return isExclusiveUI; }
    void SetIsExclusiveUI(bool value) override { isExclusiveUI = value; }
    bool IsSuspended() const override { return isSuspended; }
    void SetIsSuspended(bool value) override { isSuspended = value; }
    StateSkipType StateSkip() const override { return stateSkip; }
    void SetStateSkip(StateSkipType value) override { stateSkip = value; }
    StateExitType CurrentExitType() const override { return currentExitType; }
    void SetCurrentExitType(StateExitType value) override { currentExitType = value; }
    ISequencer* Sequencer() const override { return sequencer; }
    void SetSequencer(ISequencer* value) override { sequencer = value; }
    TransitionList& Transitions() override { return *transitions; }
    std::shared_ptr<TransitionList> SharedTransitions() const override { return transitions; }
    std::shared_ptr<IScreenSettings> Settings() const override { return settings; }
    void SetSettings(std::shared_ptr<IScreenSettings> value) override { settings = std::move(value); }

    void OnEnter() override;
    void OnExit() override;
    void OnSuspend() override;
    void OnUnsuspend() override;
    void CloseState() override;

    // Takes the id, sequencer, alias, transition list (the same object), blueprint alias, show reason and
    // skip type of the other state.
    void Copy(const ISequencerState& state) override;
    ISequencerTransition& MakeTransition(const StatePtr& state) override;

    ISequencerState& GoesTo(const StatePtr& state, StateExitType exitType,
                            const PredicateList& predicates = {}) override;
    ISequencerState& GoesTo(const StatePtr& state, const std::string& transitionAlias, StateExitType exitType,
                            const PredicateList& predicates = {}) override;
    ISequencerState& GoesTo(const StatePtr& state, const std::string& transitionAlias,
                            const PredicateList& predicates = {}) override;
    ISequencerState& GoesTo(const StatePtr& state, int priority, const PredicateList& predicates = {}) override;
    ISequencerState& GoesTo(const StatePtr& state, int priority, StateExitType exitType,
                            const PredicateList& predicates = {}) override;
    ISequencerState& GoesTo(const StatePtr& state, const PredicateList& predicates = {}) override;
    ISequencerState& GoesAfter(const StatePtr& state, StateExitType exitType,
                               const PredicateList& predicates = {}) override;
    ISequencerState& GoesAfter(const StatePtr& state, const PredicateList& predicates = {}) override;
    ISequencerState& GoesAfterAnyState(const std::string& transitionAlias, StateExitType exitType,
                                       const PredicateList& predicates = {}) override;
    ISequencerState& GoesAfterAnyState(const std::string& transitionAlias,
                                       const PredicateList& predicates = {}) override;

private:
    ISequencerState& AddTransition(const StatePtr& state, int priority, const std::string& alias,
                                   StateExitType exitType, const PredicateList& predicates);
    void UnhookScreen();
    // This state as a transition target (states are held by shared pointers); none otherwise.
    StatePtr TargetOfOthers();

    engine::Event<> onEnterEvent;
    engine::Event<> onExitEvent;
    engine::Event<> onSuspendEvent;
    engine::Event<> onUnsuspendEvent;
    // The notifier handed to the screen at the last entry, or none.
    std::shared_ptr<ScreenStateEvents> screenStateEvents;
    engine::Delegate<void()> closeHandler;
    std::shared_ptr<TransitionList> transitions;
    int stateId;
    bool isExclusiveUI = true;
    bool isSuspended = false;
    StateSkipType stateSkip = StateSkipType::None;
    StateExitType currentExitType = StateExitType::Exit;
    std::string blueprintAlias;
    std::string windowShowReason;
    std::string stateAlias;
    ISequencer* sequencer = nullptr;
    std::shared_ptr<IScreenSettings> settings;
    // Owns the notifier subscription: it dies with the state.
    engine::LifetimeAnchor lifetime;
};

ENGINE_DECLARE_TYPE(SequencerState);

}  // namespace Modules::UiKit::FlowKit
