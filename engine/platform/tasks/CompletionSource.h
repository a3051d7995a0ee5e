#pragma once
// The producer side of a task: whoever finishes the work completes it, once; the first
// completion wins and later ones answer false. Safe from any thread.
#include "engine/platform/tasks/Task.h"

namespace engine::platform {

template <class T = void>
class CompletionSource {
public:
    CompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }

    template <class... V>
    bool TrySetResult(V&&... value) const {
        return state_->TrySetResult(std::forward<V>(value)...);
    }
    bool TrySetCanceled() const { return state_->TrySetCanceled(); }
    bool TrySetException(std::exception_ptr error) const { return state_->TrySetException(std::move(error)); }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine::platform
