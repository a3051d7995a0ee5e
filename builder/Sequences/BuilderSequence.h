#pragma once
// A builder show: steps run strictly one after another, each started when the one before completes.
// Built, then run once, then disposed by its owner whatever its progress. A step that completes inside
// its own Run (an action) starts the next one before returning, so a run of actions goes in one call.
// A disposed sequence never advances again, even when a step it was running completes afterwards (a
// continue answered inside the continue request starts the next show from inside the last step).
#include <functional>
#include <memory>
#include <vector>

#include "builder/Sequences/BuilderSequenceStepBase.h"
#include "engine/core/base/Lifetime.h"

namespace Modules::UiKit::Builder {

class BuilderSequence : public std::enable_shared_from_this<BuilderSequence> {
public:
    BuilderSequence() = default;
    BuilderSequence(const BuilderSequence&) = delete;
    BuilderSequence& operator=(const BuilderSequence&) = delete;

    // Invalid-operation error once the sequence has started.
    void AddStep(std::shared_ptr<BuilderSequenceStepBase> step);
    // The action wrapped in an ActionSequenceStep.
    void AddStep(std::function<void()> action);
    // Invalid-operation error when already started or without steps.
    void Run();
    // Stops listening to every step and disposes each, in list order.
    void Dispose();

    const std::vector<std::shared_ptr<BuilderSequenceStepBase>>& Steps() const { return steps; }
    int StepIndex() const { return stepIndex; }
    bool HasRunStarted() const { return hasRunStarted; }
    bool IsDisposed() const { return isDisposed; }

private:
    void RunStep(size_t index);
    void Step_OnCompleted(BuilderSequenceStepBase& sender);

    std::vector<std::shared_ptr<BuilderSequenceStepBase>> steps;
    int stepIndex = 0;
    bool hasRunStarted = false;
    bool isDisposed = false;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Modules::UiKit::Builder
