#pragma once
// Tasks: a result (or an error, or a cancellation) that arrives later. Work runs on a small
// worker pool (Run) or completes from outside (CompletionSource); continuations run on the main
// thread through the main-thread queue, dropped when their owner dies. Delays count the engine
// clock and are checked on the main thread once per frame. Task<> has no result.
#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/base/MainThreadQueue.h"
#include "engine/platform/tasks/CancellationToken.h"
#include "engine/platform/tasks/TaskState.h"

namespace engine::platform {

// Which time a delay counts: the clock's real time, or the frame loop's scaled time.
enum class DelayTime { Realtime, Scaled };

template <class T = void>
class Task;

namespace detail {
template <class T>
struct ResultRef {
    using type = const T&;
};
template <>
struct ResultRef<void> {
    using type = void;
};
template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};
}  // namespace detail

template <class T>
class Task {
public:
    using ResultType = T;

    // An empty handle; IsValid() is false and every other call is an error.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    int Id() const { return State().Id(); }
    TaskStatus Status() const { return State().Status(); }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return State().Error(); }

    // The value. Throws InvalidOperationException while running, OperationCanceledException when
    // cancelled, and the task's own error when it failed.
    typename detail::ResultRef<T>::type Result() const { return State().Value(); }
    // Blocks the caller up to `seconds` of real time (for worker tasks; never for main-thread work).
    bool Wait(double seconds) const { return State().Wait(seconds); }

    // Runs `fn(task)` on the main thread once this task completes, and answers a task of its
    // result. When `owner` is dead by then, `fn` is dropped and the answered task is cancelled.
    template <class F>
    auto ContinueWith(F fn, Owner owner = Owner::Global()) const {
        using R = std::invoke_result_t<F&, Task<T>>;
        auto next = std::make_shared<detail::TaskState<R>>();
        auto call = std::make_shared<F>(std::move(fn));
        std::weak_ptr<detail::TaskState<T>> weak = state_;
        State().OnCompleted([weak, next, call, owner] {
            Task<T> self(weak.lock());  // the completer holds the state while callbacks run
            MainThreadQueue::Post([self, next, call, owner] {
                if (!owner.IsAlive()) {
                    next->TrySetCanceled();
                    return;
                }
                detail::Fulfil(*next, [&]() -> R { return (*call)(self); });
            });
        });
        return Task<R>(next);
    }

    // --- Factories (use them as Task<>::...) ---

    static Task<> CompletedTask();
    template <class V>
    static Task<std::decay_t<V>> FromResult(V&& value) {
        auto state = std::make_shared<detail::TaskState<std::decay_t<V>>>();
        state->TrySetResult(std::forward<V>(value));
        return Task<std::decay_t<V>>(state);
    }
    template <class V = void>
    static Task<V> FromCanceled() {
        auto state = std::make_shared<detail::TaskState<V>>();
        state->TrySetCanceled();
        return Task<V>(state);
    }
    template <class V = void>
    static Task<V> FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<V>>();
        state->TrySetException(std::move(error));
        return Task<V>(state);
    }

    // Runs `fn()` on the worker pool. Nothing it does may touch the scene.
    template <class F>
    static auto Run(F fn) {
        using R = std::invoke_result_t<F&>;
        auto state = std::make_shared<detail::TaskState<R>>();
        auto call = std::make_shared<F>(std::move(fn));
        detail::PostToWorkers([state, call] { detail::Fulfil(*state, [&]() -> R { return (*call)(); }); });
        return Task<R>(state);
    }

    // Completes when every task has: with the first error in list order when any failed, else
    // cancelled when any was, else with the results in list order.
    template <class V>
    static auto WhenAll(std::vector<Task<V>> tasks);

    // Completes after `seconds` of the chosen time have passed, checked once per frame on the main
    // thread; cancelled at once when `token` is. Zero completes at once; negative is an error.
    static Task<> Delay(double seconds, CancellationToken token = {}, DelayTime time = DelayTime::Realtime);

private:
    detail::TaskState<T>& State() const {
        if (!state_) throw InvalidOperationException("The task is empty.");
        return *state_;
    }
    template <class>
    friend class Task;
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
Task<> MakeDelay(double seconds, CancellationToken token, DelayTime time);
}

template <class T>
Task<> Task<T>::CompletedTask() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->TrySetResult();
    return Task<>(state);
}

template <class T>
Task<> Task<T>::Delay(double seconds, CancellationToken token, DelayTime time) {
    return detail::MakeDelay(seconds, std::move(token), time);
}

template <class T>
template <class V>
auto Task<T>::WhenAll(std::vector<Task<V>> tasks) {
    using R = std::conditional_t<std::is_void_v<V>, void, std::vector<V>>;
    auto state = std::make_shared<detail::TaskState<R>>();
    struct Join {
        std::vector<Task<V>> tasks;
        std::atomic<size_t> left;
    };
    auto join = std::make_shared<Join>();
    join->tasks = std::move(tasks);
    join->left = join->tasks.size();
    auto finish = [state, join] {
        for (const auto& t : join->tasks)
            if (t.IsFaulted()) {
                state->TrySetException(t.Exception());
                return;
            }
        for (const auto& t : join->tasks)
            if (t.IsCanceled()) {
                state->TrySetCanceled();
                return;
            }
        detail::Fulfil(*state, [&]() -> R {
            if constexpr (!std::is_void_v<V>) {
                std::vector<V> results;
                results.reserve(join->tasks.size());
                for (const auto& t : join->tasks) results.push_back(t.Result());
                return results;
            }
        });
    };
    if (join->tasks.empty()) finish();
    // The last task to complete finishes the join (a task's callbacks are released once it runs them).
    for (auto& t : join->tasks)
        t.State().OnCompleted([join, finish] {
            if (--join->left == 0) finish();
        });
    return Task<R>(state);
}

}  // namespace engine::platform
