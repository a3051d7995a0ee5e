#pragma once
// Frame-stepped routines on C++20 coroutines. A function returning Routine may co_await
// NextFrame(), WaitSeconds(s) (scaled time), WaitSecondsRealtime(s) (unscaled), WaitUntil(pred),
// WaitWhile(pred), another Routine (run nested on the same host) or a RoutineHandle (until that
// routine ends). Started with Component::StartRoutine: the first step runs inside the start;
// later steps run once per frame at most, after OnUpdate. Pass arguments by value: a routine's
// frame outlives the call that made it (a capturing lambda must outlive it too).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine::scene {

class Component;
class RoutineRunner;

namespace detail {
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledUntil, UnscaledUntil, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> predicate;  // Predicate: resume when it returns true
    uint64_t child = 0;
    int64_t frame = 0;  // frame in which it suspended
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        detail::RoutineWait wait;
        uint64_t id = 0;
        RoutineRunner* runner = nullptr;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is dropped with its frame.
    ~Routine();

    // Hands the frame over to the runner.
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await a Routine: starts it on the awaiting routine's host and waits until it ends.
    struct Awaiter {
        Handle child;
        uint64_t childId = 0;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    // Still running (not finished, not stopped).
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    // co_await a handle: wait until that routine has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitSeconds(float seconds);
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

// The per-runtime list of running routines, resumed in start order.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the first step now. Refused (logged, empty handle) when the host is gone or its object inactive.
    RoutineHandle Start(Component& host, Routine routine, uint64_t parent = 0);
    void Stop(uint64_t id);
    void StopHostedBy(const Component& host);
    void StopAll();
    bool IsRunning(uint64_t id) const { return entries_.count(id) != 0; }
    size_t Count() const { return entries_.size(); }
    // The routine phase: resumes every routine whose wait is over.
    void Step();

    // The runner of the current runtime.
    static RoutineRunner& Current();

private:
    friend struct detail::WaitAwaiter;
    friend class RoutineHandle;
    friend struct Routine::Awaiter;

    struct Entry {
        Routine::Handle handle;
        Ref<Component> host;
        const Component* hostKey = nullptr;
        uint64_t parent = 0;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(uint64_t id);
    void Finish(uint64_t id);
    bool IsReady(const Entry& e) const;

    std::map<uint64_t, Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine::scene
