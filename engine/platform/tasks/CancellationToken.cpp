/*
 * A source, its tokens and their registrations share one CancelState; registrations hold it
 * weakly, so they do not keep it alive. The mutex guards the flag and the callback map, but
 * callbacks run outside it, since one that registers or disposes on the same state would otherwise
 * deadlock.
 */
#include "engine/platform/tasks/CancellationToken.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

namespace engine::platform {

namespace detail {
struct CancelState {
    std::mutex mutex;
    bool canceled = false;
    uint64_t nextId = 1;
    std::map<uint64_t, std::function<void()>> callbacks;  // ordered by registration
};
}  // namespace detail

void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        // Does nothing once Cancel has taken the map: the callback may then still run, and Dispose
        // does not wait for it.
        state->callbacks.erase(id_);
    }
    state_.reset();
}

bool CancellationToken::IsCancellationRequested() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->canceled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException("The operation was canceled.");
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    {
        std::lock_guard lock(state_->mutex);
        // Checked under the same lock that Cancel uses, so a callback is either stored before the
        // swap or run here, not lost between.
        if (!state_->canceled) {
            const uint64_t id = state_->nextId++;
            state_->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(state_, id);
        }
    }
    callback();  // already cancelled: run at once
    return {};
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

void CancellationTokenSource::Cancel() {
    std::map<uint64_t, std::function<void()>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->canceled) return;
        state_->canceled = true;
        // Ids only grow, so walking the map gives registration order.
        callbacks.swap(state_->callbacks);
    }
    for (auto& [id, fn] : callbacks) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

}  // namespace engine::platform
