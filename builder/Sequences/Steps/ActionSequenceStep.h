#pragma once
// A step that calls its action and completes at once.
#include <functional>

#include "builder/Sequences/BuilderSequenceStepBase.h"

namespace Modules::UiKit::Builder {

class ActionSequenceStep : public BuilderSequenceStepBase {
public:
    explicit ActionSequenceStep(std::function<void()> action) : action(std::move(action)) {}
    void Run() override {
        if (action) action();
        FireCompletedEvent();
    }

private:
    const std::function<void()> action;
};

}  // namespace Modules::UiKit::Builder
