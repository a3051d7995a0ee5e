/*
 * Builds the asynchronous helpers on engine delays and the main thread's queue. The reachability
 * wait is a chain of one-shot delays, not a blocking loop: a finished delay starts the next check
 * until one of them settles the completion source.
 */
#include "net/TaskExtensions.h"

#include <memory>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/platform/device/IDevice.h"
#include "engine/platform/tasks/CompletionSource.h"

using engine::platform::CancellationToken;
using engine::platform::CompletionSource;
using engine::platform::Task;

namespace {

constexpr double kReachabilityPollSeconds = 1.0;

void CheckReachable(CancellationToken token, CompletionSource<> done) {
    // Reachability is tested before the token, so an already cancelled token still gives normal
    // completion when the network is there.
    if (engine::platform::Device::Current().InternetReachability() !=
        engine::platform::NetworkReachability::NotReachable) {
        done.TrySetResult();
        return;
    }
    // Each outcome of the delay is passed on, so the waiting task also settles on cancellation or
    // failure.
    Task<>::Delay(kReachabilityPollSeconds, token).ContinueWith([token, done](Task<> wait) {
        if (wait.IsCompletedSuccessfully())
            CheckReachable(token, done);
        else if (wait.IsCanceled())
            done.TrySetCanceled();
        else
            done.TrySetException(wait.Exception());
    });
}

}  // namespace

void SynchronizationContext::Post(std::function<void()> call) const {
    engine::MainThreadQueue::Post(std::move(call));
}

Task<> TaskExtensions::DelayWithoutException(int milliseconds, CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) return Task<>::CompletedTask();
    if (milliseconds < 0) milliseconds = 0;
    // Dividing by 1000.0 keeps fractions: 250 ms becomes 0.25 s. The empty continuation ignores
    // how the delay ended, which turns cancellation into normal completion.
    return Task<>::Delay(milliseconds / 1000.0, cancellationToken).ContinueWith([](Task<>) {});
}

Task<> TaskExtensions::WaitForInternetReachableAsync(CancellationToken cancellationToken) {
    CompletionSource<> done;
    CheckReachable(std::move(cancellationToken), done);
    return done.GetTask();
}

SynchronizationContext TaskExtensions::GetSynchronizationContext() {
    if (!engine::MainThreadQueue::IsMainThread()) {
        constexpr const char* kMessage = "Current SynchronizationContext is null.";
        engine::Log::Error(kMessage);
        throw NullReferenceException(kMessage);
    }
    return {};
}
