/*
 * Runs posted callables in posting order of pickup on a fixed set of threads that share one queue
 * under `mutex_`; the destructor raises `stopping_`, and `Loop` keeps draining until the queue is
 * empty.
 */
#include "engine/platform/tasks/WorkerPool.h"

#include <algorithm>
#include <atomic>

#include "engine/core/base/Log.h"
#include "engine/platform/tasks/TaskState.h"

namespace engine::platform {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    cv_.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            fn = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so other workers can take work meanwhile and `fn` may itself call
        // Post.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
}

WorkerPool& WorkerPool::Shared() {
    // hardware_concurrency may answer 0 when unknown, which gives 2 threads; 3 stays 3 and 16
    // becomes 4.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    return pool;
}

namespace detail {
int NextTaskId() {
    static std::atomic<int> next{1};
    return next++;
}

void PostToWorkers(std::function<void()> fn) {
    WorkerPool::Shared().Post(std::move(fn));
}
}  // namespace detail

}  // namespace engine::platform
