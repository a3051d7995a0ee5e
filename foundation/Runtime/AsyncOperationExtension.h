#pragma once
// Runs frame-stepped waits for plain code on a hidden persistent host object: until an asynchronous
// operation or a download is done, or while a step function has more steps. The first check runs
// inside the start, so an operation that is already done finishes before StartRoutine returns.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"

namespace Modules::General::Utilities {

// The host component; it has no behaviour of its own.
class AsyncOperationBehaviour : public engine::scene::Cloneable<AsyncOperationBehaviour> {};

class AsyncOperationExtension {
public:
    using Finish = std::function<void()>;

    // Creates the host "AsyncOperationExtensionRoutine" when there is none alive.
    static void Initialize();

    // Any operation with IsDone(): an engine asynchronous load, a web request.
    template <class Operation>
    static engine::scene::RoutineHandle StartRoutine(std::shared_ptr<Operation> operation, Finish onFinish) {
        return Start(WaitUntilDone(std::move(operation), std::move(onFinish)));
    }
    // `step` runs once per frame (first inside the start) until it answers false; then onFinish.
    static engine::scene::RoutineHandle StartRoutine(std::function<bool()> step, Finish onFinish);
    static void StopRoutine(const engine::scene::RoutineHandle& routine);

    static size_t RunningCount();

private:
    template <class Operation>
    static engine::scene::Routine WaitUntilDone(std::shared_ptr<Operation> operation, Finish onFinish) {
        while (operation && !operation->IsDone()) co_await engine::scene::NextFrame();
        if (onFinish) onFinish();
    }
    static engine::scene::Routine Steps(std::function<bool()> step, Finish onFinish);
    static engine::scene::RoutineHandle Start(engine::scene::Routine routine);
};

}  // namespace Modules::General::Utilities
