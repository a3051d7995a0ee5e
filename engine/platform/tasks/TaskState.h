#pragma once
// The shared state behind a task: status, value or error, and the callbacks waiting for it.
// Completion happens once; the first completer wins. Internal to the task family.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace engine::platform {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

namespace detail {

int NextTaskId();

class TaskCore {
public:
    TaskCore() : id_(NextTaskId()) {}
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;

    int Id() const { return id_; }
    TaskStatus Status() const {
        std::lock_guard lock(mutex_);
        return status_;
    }
    std::exception_ptr Error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    // Runs `fn` once the task is complete: at once on this thread when it already is, else on
    // the thread that completes it.
    void OnCompleted(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex_);
            if (status_ == TaskStatus::Running) {
                callbacks_.push_back(std::move(fn));
                return;
            }
        }
        fn();
    }
    // Blocks up to `seconds` of real time; true when the task is complete.
    bool Wait(double seconds) const {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return status_ != TaskStatus::Running; });
    }
    bool TrySetCanceled() {
        return Complete(TaskStatus::Canceled, nullptr, [] {});
    }
    bool TrySetException(std::exception_ptr error) {
        if (!error) throw ArgumentNullException("exception");
        return Complete(TaskStatus::Faulted, std::move(error), [] {});
    }
    // Throws what a read of the result of a task in this state throws.
    void ThrowIfNotSucceeded() const {
        switch (Status()) {
            case TaskStatus::Running:
                throw InvalidOperationException("The task has not completed yet.");
            case TaskStatus::Canceled:
                throw OperationCanceledException("A task was canceled.");
            case TaskStatus::Faulted:
                std::rethrow_exception(Error());
            case TaskStatus::RanToCompletion:
                break;
        }
    }

protected:
    template <class Fill>
    bool Complete(TaskStatus status, std::exception_ptr error, Fill&& fill) {
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (status_ != TaskStatus::Running) return false;
            fill();
            status_ = status;
            error_ = std::move(error);
            callbacks.swap(callbacks_);
        }
        cv_.notify_all();
        for (auto& fn : callbacks) fn();
        return true;
    }

private:
    const int id_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    TaskStatus status_ = TaskStatus::Running;
    std::exception_ptr error_;
    std::vector<std::function<void()>> callbacks_;
};

template <class T>
class TaskState final : public TaskCore {
public:
    bool TrySetResult(T value) {
        return Complete(TaskStatus::RanToCompletion, nullptr, [&] { value_.emplace(std::move(value)); });
    }
    const T& Value() const {
        ThrowIfNotSucceeded();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskCore {
public:
    bool TrySetResult() {
        return Complete(TaskStatus::RanToCompletion, nullptr, [] {});
    }
    void Value() const { ThrowIfNotSucceeded(); }
};

// Completes `state` with what `produce` returns or throws (a cancellation error cancels it).
template <class R, class Produce>
void Fulfil(TaskState<R>& state, Produce&& produce) {
    try {
        if constexpr (std::is_void_v<R>) {
            produce();
            state.TrySetResult();
        } else {
            state.TrySetResult(produce());
        }
    } catch (const OperationCanceledException&) {
        state.TrySetCanceled();
    } catch (...) {
        state.TrySetException(std::current_exception());
    }
}

// Runs `fn` on the worker pool.
void PostToWorkers(std::function<void()> fn);

}  // namespace detail
}  // namespace engine::platform
