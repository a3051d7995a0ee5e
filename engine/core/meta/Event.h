#pragma once
// A multicast event: subscribers run in the order they were added. Duplicates are allowed (both run),
// Remove takes away the last equal entry, and Raise iterates a snapshot, so a subscriber added during a
// raise does not run in it and one removed during it still does. A subscription made with an owner is
// skipped and pruned once the owner is dead; a subscription without one must say so (AddUnowned): it
// lives as long as the event. Exceptions from a handler reach the raiser. Main thread only.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    // An event belongs to its object: copying one does not copy its subscribers.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Appends a handler with no owner: it runs until removed or the event dies. For subscribers that
    // cannot outlive the event; scene components pass their owner, run-long services Owner::Global().
    // Returns the handler so that a wrapped function object can be removed later.
    Handler AddUnowned(Handler handler) {
        if (handler) Append(Entry{handler, Owner(), false});
        return handler;
    }
    // Appends a handler that runs only while `owner` is alive.
    Handler Add(const Owner& owner, Handler handler) {
        if (handler) Append(Entry{handler, owner, true});
        return handler;
    }
    template <class T, class M>
    Handler AddUnowned(T* object, M method) {
        return AddUnowned(Handler(object, method));
    }

    // Removes the last entry equal to the handler; false when there is none.
    bool Remove(const Handler& handler) {
        if (!list_ || !handler) return false;
        const auto& entries = *list_;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].handler == handler) {
                auto& m = Mutable();
                m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    template <class T, class M>
    bool Remove(T* object, M method) {
        return Remove(Handler(object, method));
    }

    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() { list_.reset(); }
    // Live subscriptions (dead owners are not counted).
    std::size_t Count() const {
        if (!list_) return 0;
        return static_cast<std::size_t>(std::count_if(list_->begin(), list_->end(),
                                                       [](const Entry& e) { return e.IsLive(); }));
    }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const Handler& handler) const {
        return list_ && std::any_of(list_->begin(), list_->end(),
                                    [&](const Entry& e) { return e.IsLive() && e.handler == handler; });
    }

    // Calls every subscriber of the moment, in order, with the same arguments. The event is not touched
    // after the first handler runs, so a handler may destroy the event's object.
    template <class... A>
    void Raise(A&&... args) {
        if (!list_) return;
        // Holding the list makes any change during the raise copy it first.
        const std::shared_ptr<std::vector<Entry>> snapshot = list_;
        for (const Entry& e : *snapshot)
            if (e.IsLive()) e.handler(args...);
    }
    template <class... A>
    void operator()(A&&... args) {
        Raise(std::forward<A>(args)...);
    }

    // Drops subscriptions whose owner has died.
    void PruneDead() {
        if (!list_) return;
        if (std::none_of(list_->begin(), list_->end(), [](const Entry& e) { return !e.IsLive(); })) return;
        auto& m = Mutable();
        m.erase(std::remove_if(m.begin(), m.end(), [](const Entry& e) { return !e.IsLive(); }), m.end());
    }

private:
    struct Entry {
        Handler handler;
        Owner owner;
        bool hasOwner;
        bool IsLive() const { return !hasOwner || owner.IsAlive(); }
    };

    // Dead subscriptions are dropped whenever the list grows, so a run-long event does not accumulate them.
    void Append(Entry entry) {
        PruneDead();
        Mutable().push_back(std::move(entry));
    }

    // Copy on write: a raise in progress keeps its snapshot untouched.
    std::vector<Entry>& Mutable() {
        if (!list_)
            list_ = std::make_shared<std::vector<Entry>>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<std::vector<Entry>>(*list_);
        return *list_;
    }

    std::shared_ptr<std::vector<Entry>> list_;
};

}  // namespace engine
