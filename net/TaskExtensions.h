#pragma once
// Asynchronous helpers of the HTTP library, in the global namespace: a delay that never fails, a
// wait for internet reachability, and posting a call to the main thread's frame loop.
#include <functional>
#include <utility>

#include "engine/core/base/Exceptions.h"
#include "engine/platform/tasks/CancellationToken.h"
#include "engine/platform/tasks/Task.h"

// A context that is missing where one is needed.
class NullReferenceException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* KindName() const override { return "NullReferenceException"; }
};

// The main thread's context: calls posted to it run in the frame loop, never inside Post.
class SynchronizationContext {
public:
    void Post(std::function<void()> call) const;
};

class TaskExtensions {
public:
    // Completes normally after `milliseconds` on the engine clock, or early (also normally) when
    // the token is cancelled; at once when it is cancelled already.
    static engine::platform::Task<> DelayWithoutException(int milliseconds,
                                                          engine::platform::CancellationToken cancellationToken);
    // Completes once the device reports internet reachability, checking every 1000 ms; cancelled
    // with the token.
    static engine::platform::Task<> WaitForInternetReachableAsync(
        engine::platform::CancellationToken cancellationToken);
    // The main thread's context. Off the main thread: "Current SynchronizationContext is null." is
    // logged as an error and NullReferenceException thrown with that message.
    static SynchronizationContext GetSynchronizationContext();

    template <class A>
    static void PostToOnRunaThread(std::function<void(A)> action, A argument) {
        if (!action) return;
        GetSynchronizationContext().Post(
            [action = std::move(action), argument = std::move(argument)] { action(argument); });
    }
    template <class A, class B>
    static void PostToOnRunaThread(std::function<void(A, B)> action, A first, B second) {
        if (!action) return;
        GetSynchronizationContext().Post([action = std::move(action), first = std::move(first),
                                          second = std::move(second)] { action(first, second); });
    }
};
