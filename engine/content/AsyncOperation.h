#pragma once
// The handle of an asynchronous load or read. It always completes, with an empty result when the
// work failed; completion happens in the frame loop, never inside the call that started it.
// Callbacks are bound to an owner and skipped once it is dead.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/base/Log.h"

namespace engine::content {

template <class R>
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    // Empty (null, no value) until done, and after a failure.
    const R& Result() const { return result_; }

    // Runs `fn` on completion; at once when the operation is already done.
    void OnCompleted(const Owner& owner, std::function<void(const R&)> fn) {
        if (!fn) return;
        if (done_) {
            if (owner.IsAlive()) fn(result_);
            return;
        }
        callbacks_.emplace_back(owner, std::move(fn));
    }

    // Called by the content system when the work is finished. A second call is ignored.
    void Complete(R result) {
        if (done_) return;
        result_ = std::move(result);
        done_ = true;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& [owner, fn] : callbacks) {
            if (!owner.IsAlive()) continue;
            try {
                fn(result_);
            } catch (const std::exception& e) {
                Log::Error(std::string("A load completion callback failed: ") + e.what());
            }
        }
    }
    // Completes without running callbacks (the content system is shutting down).
    void Abandon() {
        if (done_) return;
        done_ = true;
        callbacks_.clear();
    }

private:
    R result_{};
    bool done_ = false;
    std::vector<std::pair<Owner, std::function<void(const R&)>>> callbacks_;
};

// A typed asset load: Asset() is the loaded asset or null.
template <class T>
class LoadOperation : public AsyncOperation<std::shared_ptr<T>> {
public:
    const std::shared_ptr<T>& Asset() const { return this->Result(); }
};

}  // namespace engine::content
