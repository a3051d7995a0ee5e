/*
 * Passes calls from any thread to the one that drains the queue, and remembers which thread counts
 * as main. One mutex guards both, and it is not held while the calls run. Drain does not check its
 * thread, so the caller must choose the right one.
 */
#include "engine/core/base/MainThreadQueue.h"

#include <deque>
#include <mutex>

#include "engine/core/base/Log.h"

namespace engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    // Until SetMainThread is called, this is the thread that first used the queue.
    std::thread::id mainThread = std::this_thread::get_id();
};

QueueState& Q() {
    static QueueState q;
    return q;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(Q().mutex);
    Q().items.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        // Taking the whole queue lets a running call post without deadlock. Its post waits for the
        // next drain, so a call that reposts itself cannot keep this loop going.
        batch.swap(Q().items);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(Q().mutex);
    return Q().items.size();
}

void MainThreadQueue::SetMainThread() {
    std::lock_guard lock(Q().mutex);
    Q().mainThread = std::this_thread::get_id();
}

bool MainThreadQueue::IsMainThread() {
    std::lock_guard lock(Q().mutex);
    return Q().mainThread == std::this_thread::get_id();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
}

}  // namespace engine
