/*
 * Runs the steps by listening to one Completed event at a time: RunStep subscribes and starts a
 * step, Step_OnCompleted unsubscribes and moves on to the next. The list is frozen once Run has
 * set hasRunStarted. Nothing is raised when the last step completes.
 */
#include "builder/Sequences/BuilderSequence.h"

#include "builder/Sequences/Steps/ActionSequenceStep.h"
#include "engine/core/base/Exceptions.h"

namespace Modules::UiKit::Builder {

void BuilderSequence::AddStep(std::shared_ptr<BuilderSequenceStepBase> step) {
    if (hasRunStarted) throw engine::InvalidOperationException("The builder sequence has already started");
    // A null step is dropped silently, so a sequence given only null steps still counts as empty
    // in Run.
    if (step) steps.push_back(std::move(step));
}

void BuilderSequence::AddStep(std::function<void()> action) {
    AddStep(std::make_shared<ActionSequenceStep>(std::move(action)));
}

void BuilderSequence::Run() {
    if (hasRunStarted) throw engine::InvalidOperationException("The builder sequence has already started");
    if (steps.empty()) throw engine::InvalidOperationException("The builder sequence has no steps");
    hasRunStarted = true;
    RunStep(0);
}

// The step and this sequence are held for the length of the run: a step may make its owner drop the
// sequence (a new show replaces it) before its Run returns.
void BuilderSequence::RunStep(size_t index) {
    const std::shared_ptr<BuilderSequence> self = weak_from_this().lock();
    const std::shared_ptr<BuilderSequenceStepBase> step = steps[index];
    // Subscribed before Run, because an action step completes inside it and the sequence would
    // otherwise miss that and stop.
    step->Completed.Add(lifetime.GetOwner(), {this, &BuilderSequence::Step_OnCompleted});
    step->Run();
}

void BuilderSequence::Step_OnCompleted(BuilderSequenceStepBase& sender) {
    sender.Completed.Remove(this, &BuilderSequence::Step_OnCompleted);
    if (isDisposed) return;
    // With three steps the index goes 1, 2, 3; at 3 it equals the size and no further step starts.
    ++stepIndex;
    if (stepIndex < static_cast<int>(steps.size())) RunStep(static_cast<size_t>(stepIndex));
}

void BuilderSequence::Dispose() {
    isDisposed = true;
    const std::vector<std::shared_ptr<BuilderSequenceStepBase>> all = steps;
    for (const auto& step : all) {
        step->Completed.Remove(this, &BuilderSequence::Step_OnCompleted);
        step->Dispose();
    }
}

}  // namespace Modules::UiKit::Builder
