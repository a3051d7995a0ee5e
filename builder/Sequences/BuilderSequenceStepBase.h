#pragma once
// One step of a builder show. A step runs once and says it is done through Completed, on its own time
// (a camera move ending, a timer, the player unlocking an item). Dispose drops what it listens to and
// what it waits for; a disposed step never completes. Listeners and timed calls a step makes are bound
// to its lifetime, so none outlives the step.
#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"

namespace Modules::UiKit::Builder {

class BuilderSequenceStepBase {
public:
    virtual ~BuilderSequenceStepBase() = default;
    BuilderSequenceStepBase() = default;
    BuilderSequenceStepBase(const BuilderSequenceStepBase&) = delete;
    BuilderSequenceStepBase& operator=(const BuilderSequenceStepBase&) = delete;

    // Listeners receive the step itself.
    engine::Event<BuilderSequenceStepBase&> Completed;

    virtual void Run() = 0;
    virtual void Dispose() {}

protected:
    void FireCompletedEvent() { Completed.Raise(*this); }
    // The owner of this step's subscriptions and timed calls.
    engine::Owner Lifetime() const { return lifetime.GetOwner(); }

private:
    engine::LifetimeAnchor lifetime;
};

}  // namespace Modules::UiKit::Builder
