#pragma once
// Locking helpers for the few places the system locks: a recursive mutex (containers, scopes,
// aggregators re-enter themselves) and a thread-safe lazily built value.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace engine::platform {

using RecursiveMutex = std::recursive_mutex;
using RecursiveLock = std::lock_guard<std::recursive_mutex>;

// Builds its value on first use, once, whichever thread gets there first; the others wait.
// When the factory throws, the error passes to the caller and the next use tries again.
template <class T>
class Lazy {
public:
    explicit Lazy(std::function<T()> factory) : factory_(std::move(factory)) {}
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    T& Value() {
        std::call_once(once_, [this] {
            value_.emplace(factory_());
            created_.store(true, std::memory_order_release);
        });
        return *value_;
    }
    T& operator*() { return Value(); }
    T* operator->() { return &Value(); }
    bool IsValueCreated() const { return created_.load(std::memory_order_acquire); }

private:
    std::function<T()> factory_;
    std::once_flag once_;
    std::optional<T> value_;
    std::atomic<bool> created_{false};
};

}  // namespace engine::platform
