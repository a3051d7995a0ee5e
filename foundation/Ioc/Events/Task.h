#pragma once
// A small task: completes once, possibly with an error, and runs its continuations then. It stands
// in for the engine's task type until that lands; handlers of the event aggregator return one.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Modules::Trellon::Ioc {

class Task {
public:
    // No task (a handler that returns nothing).
    Task() = default;

    static Task CompletedTask();
    static Task FromException(std::exception_ptr error);
    // Completes when every task has completed; the first error among them is its error.
    static Task WhenAll(const std::vector<Task>& tasks);

    bool IsValid() const { return static_cast<bool>(state_); }
    explicit operator bool() const { return IsValid(); }
    bool IsCompleted() const;
    bool IsFaulted() const;
    std::exception_ptr Exception() const;
    // Runs `continuation` once the task has completed (at once when it already has).
    void ContinueWith(std::function<void(const Task&)> continuation) const;

private:
    friend class TaskCompletionSource;
    struct State {
        std::mutex mutex;
        bool completed = false;
        std::exception_ptr error;
        std::vector<std::function<void(const Task&)>> continuations;
    };
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void Complete(const std::shared_ptr<State>& state, std::exception_ptr error);
    std::shared_ptr<State> state_;
};

// The producer side of a Task; a second completion is ignored.
class TaskCompletionSource {
public:
    TaskCompletionSource() : task_(std::make_shared<Task::State>()) {}
    const Task& GetTask() const { return task_; }
    void SetResult() { Task::Complete(task_.state_, nullptr); }
    void SetException(std::exception_ptr error) { Task::Complete(task_.state_, std::move(error)); }

private:
    Task task_;
};

}  // namespace Modules::Trellon::Ioc
