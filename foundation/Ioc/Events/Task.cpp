/*
 * Copies of a Task share one State, whose mutex guards the completed flag, the error and the
 * queued continuations. ContinueWith either queues a callback there or runs it at once, and
 * Complete finishes a pending state and drains that queue. WhenAll joins several tasks by hanging
 * a shared countdown on them through ContinueWith.
 */
#include "foundation/Ioc/Events/Task.h"

#include <atomic>

namespace Modules::Trellon::Ioc {

Task Task::CompletedTask() {
    auto state = std::make_shared<State>();
    state->completed = true;
    return Task(std::move(state));
}

Task Task::FromException(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->completed = true;
    state->error = std::move(error);
    return Task(std::move(state));
}

bool Task::IsCompleted() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->completed;
}

bool Task::IsFaulted() const {
    return Exception() != nullptr;
}

std::exception_ptr Task::Exception() const {
    if (!state_) return nullptr;
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

void Task::ContinueWith(std::function<void(const Task&)> continuation) const {
    if (!state_ || !continuation) return;
    {
        std::lock_guard lock(state_->mutex);
        // Checked and queued under one lock, so a concurrent Complete either takes this
        // continuation along or has already set the flag.
        if (!state_->completed) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
    }
    // Runs unlocked, because a continuation may call Exception(), which takes the same
    // non-recursive mutex.
    continuation(*this);
}

void Task::Complete(const std::shared_ptr<State>& state, std::exception_ptr error) {
    std::vector<std::function<void(const Task&)>> continuations;
    {
        std::lock_guard lock(state->mutex);
        if (state->completed) return;
        state->completed = true;
        state->error = std::move(error);
        continuations.swap(state->continuations);
    }
    const Task task(state);
    for (auto& continuation : continuations) continuation(task);
}

Task Task::WhenAll(const std::vector<Task>& tasks) {
    std::vector<Task> pending;
    // An invalid task would drop its continuation, and the count would never reach zero.
    for (const auto& task : tasks)
        if (task.IsValid()) pending.push_back(task);
    if (pending.empty()) return CompletedTask();

    struct Join {
        std::mutex mutex;
        size_t remaining;
        std::exception_ptr firstError;
        std::shared_ptr<State> result = std::make_shared<State>();
    };
    auto join = std::make_shared<Join>();
    // Set before the loop, since finished tasks count down inside ContinueWith: with two of three
    // done, it leaves the loop at 1.
    join->remaining = pending.size();
    Task result(join->result);
    for (const auto& task : pending) {
        task.ContinueWith([join](const Task& done) {
            std::exception_ptr error;
            {
                std::lock_guard lock(join->mutex);
                // First by order of completion, not by position in the list.
                if (!join->firstError) join->firstError = done.Exception();
                if (--join->remaining > 0) return;
                error = join->firstError;
            }
            Complete(join->result, error);
        });
    }
    return result;
}

}  // namespace Modules::Trellon::Ioc
