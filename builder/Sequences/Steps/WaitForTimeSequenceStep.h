#pragma once
// A step that completes after a time of scaled game time; disposing it drops the wait.
#include "builder/Sequences/BuilderSequenceStepBase.h"

namespace Modules::UiKit::Builder {

class WaitForTimeSequenceStep : public BuilderSequenceStepBase {
public:
    explicit WaitForTimeSequenceStep(float seconds) : timeToWaitFor(seconds) {}
    void Run() override;
    void Dispose() override;
    float TimeToWaitFor() const { return timeToWaitFor; }

private:
    const float timeToWaitFor;
};

}  // namespace Modules::UiKit::Builder
