/*
 * Chains two asynchronous steps, the reachability wait and the wrapped send, behind one task.
 * SendAsync returns the task of a CompletionSource, which the continuations complete: a cancelled
 * or failed wait ends it before anything is sent, otherwise the outcome of the wrapped send is
 * passed on. The same token goes to both steps. The waiter must be owned by a shared_ptr, since
 * SendAsync calls shared_from_this.
 */
#pragma once
// Holds a send back until the device reports internet reachability (checked every 1000 ms), then
// sends the wrapped operation. Around a repeater's operation it waits before every attempt.
#include <memory>

#include "engine/platform/tasks/CompletionSource.h"
#include "net/IHttpOperation.h"
#include "net/TaskExtensions.h"

namespace Http {

template <class TResponse>
class InternetReachabilityWaiter : public IHttpPolicy<TResponse>,
                                   public std::enable_shared_from_this<InternetReachabilityWaiter<TResponse>> {
public:
    using Response = std::shared_ptr<TResponse>;

    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<TResponse>> wrapped)
        : operation(std::move(wrapped)) {}

    engine::platform::Task<Response> SendAsync(engine::platform::CancellationToken cancellationToken) override {
        using engine::platform::Task;
        engine::platform::CompletionSource<Response> done;
        // Keeps the waiter, and with it the wrapped operation, alive until the wait ends, even if
        // the caller drops its pointer.
        auto self = this->shared_from_this();
        TaskExtensions::WaitForInternetReachableAsync(cancellationToken)
            .ContinueWith([self, cancellationToken, done](Task<> wait) {
                if (wait.IsCanceled()) {
                    done.TrySetCanceled();
                    return;
                }
                if (wait.IsFaulted()) {
                    done.TrySetException(wait.Exception());
                    return;
                }
                // The wrapped SendAsync may throw before it gives a task; without the catch, done
                // would never complete and the caller would wait forever.
                try {
                    self->operation->SendAsync(cancellationToken).ContinueWith([done](Task<Response> sent) {
                        if (sent.IsCanceled())
                            done.TrySetCanceled();
                        else if (sent.IsFaulted())
                            done.TrySetException(sent.Exception());
                        else
                            done.TrySetResult(sent.Result());
                    });
                } catch (...) {
                    done.TrySetException(std::current_exception());
                }
            });
        return done.GetTask();
    }

protected:
    std::shared_ptr<IHttpOperation<TResponse>> operation;
};

class InternetReachabilityWaiterExtensions {
public:
    template <class Op>
    static auto AddInternetReachabilityWaiter(std::shared_ptr<Op> operation) {
        using R = typename Op::ResponseType;
        return std::make_shared<InternetReachabilityWaiter<R>>(
            std::shared_ptr<IHttpOperation<R>>(std::move(operation)));
    }
};

}  // namespace Http
