#pragma once
// Anything that can be sent and answers a response of its type: a request, or a policy wrapped
// around one (retries, waiting for reachability), so that policies stack.
#include <memory>

#include "engine/platform/tasks/CancellationToken.h"
#include "engine/platform/tasks/Task.h"

namespace Http {

template <class TResponse>
class IHttpOperation {
public:
    using ResponseType = TResponse;
    virtual ~IHttpOperation() = default;
    // Completes with the response (whatever its status code); fails only on cancellation or a
    // platform error. Continuations run on the main thread.
    virtual engine::platform::Task<std::shared_ptr<TResponse>> SendAsync(
        engine::platform::CancellationToken cancellationToken) = 0;
};

// Marks an operation that wraps another.
template <class TResponse>
class IHttpPolicy : public IHttpOperation<TResponse> {};

}  // namespace Http
