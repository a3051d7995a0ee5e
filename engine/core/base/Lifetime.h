#pragma once
// Owners of timed calls and subscriptions. A scene object or component holds a
// LifetimeAnchor and kills it when it is destroyed; tweens, delayed calls, scheduler tasks
// and event subscriptions keep an Owner and drop themselves, without callbacks, once it is dead.
#include <atomic>
#include <memory>

namespace engine {

class Owner {
public:
    // No owner: never alive. Unowned work must say Owner::Global() explicitly.
    Owner() = default;
    // An owner that lives for the whole run (services).
    static Owner Global();

    bool IsAlive() const { return state_ && state_->load(std::memory_order_acquire); }
    bool IsNone() const { return !state_; }
    bool IsGlobal() const { return state_ && state_ == Global().state_; }
    // Identity of the owner, for ids and map keys.
    const void* Key() const { return state_.get(); }
    friend bool operator==(const Owner& a, const Owner& b) { return a.state_ == b.state_; }

private:
    friend class LifetimeAnchor;
    explicit Owner(std::shared_ptr<std::atomic<bool>> state) : state_(std::move(state)) {}
    std::shared_ptr<std::atomic<bool>> state_;
};

class LifetimeAnchor {
public:
    LifetimeAnchor() : state_(std::make_shared<std::atomic<bool>>(true)) {}
    ~LifetimeAnchor() { Kill(); }
    LifetimeAnchor(const LifetimeAnchor&) = delete;
    LifetimeAnchor& operator=(const LifetimeAnchor&) = delete;

    Owner GetOwner() const { return Owner(state_); }
    bool IsAlive() const { return state_->load(std::memory_order_acquire); }
    void Kill() { state_->store(false, std::memory_order_release); }

private:
    std::shared_ptr<std::atomic<bool>> state_;
};

inline Owner Owner::Global() {
    static LifetimeAnchor* anchor = new LifetimeAnchor();  // never destroyed: lives for the run
    return anchor->GetOwner();
}

}  // namespace engine
