#pragma once
// A multicast event: subscribers run in the order they were added. Duplicates are allowed (both run),
// Remove takes away the last equal entry, and Raise iterates a snapshot, so a subscriber added during a
// raise does not run in it and one removed during it still does. A subscription made with an owner is
// skipped and pruned once the owner is dead; a subscription without one must say so (AddUnowned): it
// lives as long as the event. Exceptions from a handler reach the raiser. Main thread only.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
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
        const std::size_t pos = FindLast(*list_, handler);
        if (pos == kNone) return false;
        // Positions survive the copy on write, so the found one is valid in the copy too.
        Store& m = Mutable();
        Unindex(m, pos);
        m.entries[pos].removed = true;
        m.entries[pos].handler = Handler();
        ++m.removed;
        if (m.removed > kSmall && m.removed * 2 > m.entries.size()) Compact(m, false);
        return true;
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
        return static_cast<std::size_t>(
            std::count_if(list_->entries.begin(), list_->entries.end(), [](const Entry& e) { return e.IsLive(); }));
    }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const Handler& handler) const {
        return list_ && std::any_of(list_->entries.begin(), list_->entries.end(),
                                    [&](const Entry& e) { return e.IsLive() && e.handler == handler; });
    }

    // Calls every subscriber of the moment, in order, with the same arguments. The event is not touched
    // after the first handler runs, so a handler may destroy the event's object.
    template <class... A>
    void Raise(A&&... args) {
        if (!list_) return;
        // Holding the list makes any change during the raise copy it first.
        const std::shared_ptr<Store> snapshot = list_;
        for (const Entry& e : snapshot->entries)
            if (e.IsLive()) e.handler(args...);
    }
    template <class... A>
    void operator()(A&&... args) {
        Raise(std::forward<A>(args)...);
    }

    // Drops subscriptions whose owner has died.
    void PruneDead() {
        if (!list_) return;
        const auto& entries = list_->entries;
        if (std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed && !e.IsLive(); }))
            return;
        Compact(Mutable(), true);
    }

private:
    struct Entry {
        Handler handler;
        Owner owner;
        bool hasOwner;
        bool removed = false;  // a removed entry stays as a gap until the list is compacted
        bool IsLive() const { return !removed && (!hasOwner || owner.IsAlive()); }
    };

    // Lists up to this size are searched by a scan; larger ones keep an index from a handler's hash to
    // its positions, so adding and removing stay constant time however many subscribe.
    static constexpr std::size_t kSmall = 16;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Store {
        std::vector<Entry> entries;
        std::size_t removed = 0;
        std::size_t pruneAt = kSmall;
        bool indexed = false;
        std::unordered_map<std::size_t, std::vector<std::size_t>> index;
    };

    // The last live entry equal to the handler, else the last equal one whose owner has died (a dead
    // subscription is never removed in place of a live one).
    static std::size_t FindLast(const Store& s, const Handler& handler) {
        std::size_t dead = kNone;
        auto check = [&](std::size_t i) {
            const Entry& e = s.entries[i];
            if (e.removed || !(e.handler == handler)) return false;
            if (e.IsLive()) return true;
            if (dead == kNone) dead = i;
            return false;
        };
        if (s.indexed) {
            const auto it = s.index.find(handler.Hash());
            if (it == s.index.end()) return kNone;
            for (std::size_t i = it->second.size(); i-- > 0;)
                if (check(it->second[i])) return it->second[i];
            return dead;
        }
        for (std::size_t i = s.entries.size(); i-- > 0;)
            if (check(i)) return i;
        return dead;
    }

    static void Unindex(Store& s, std::size_t pos) {
        if (!s.indexed) return;
        const auto it = s.index.find(s.entries[pos].handler.Hash());
        if (it == s.index.end()) return;
        auto& positions = it->second;
        positions.erase(std::find(positions.begin(), positions.end(), pos));
        if (positions.empty()) s.index.erase(it);
    }

    static void BuildIndex(Store& s) {
        s.index.clear();
        s.indexed = s.entries.size() > kSmall;
        if (!s.indexed) return;
        for (std::size_t i = 0; i < s.entries.size(); ++i)
            if (!s.entries[i].removed) s.index[s.entries[i].handler.Hash()].push_back(i);
    }

    // Closes the gaps of removed entries, and drops dead subscriptions when asked.
    static void Compact(Store& s, bool dropDead) {
        auto& e = s.entries;
        e.erase(std::remove_if(e.begin(), e.end(),
                               [dropDead](const Entry& x) { return x.removed || (dropDead && !x.IsLive()); }),
                e.end());
        s.removed = 0;
        BuildIndex(s);
    }

    // Dead subscriptions are dropped whenever the list has doubled since the last sweep, so a run-long
    // event does not accumulate them and adding stays constant time on average.
    void Append(Entry entry) {
        Store& s = Mutable();
        if (s.entries.size() >= s.pruneAt) {
            Compact(s, true);
            s.pruneAt = std::max(kSmall, 2 * s.entries.size());
        }
        const std::size_t hash = entry.handler.Hash();
        s.entries.push_back(std::move(entry));
        if (s.indexed)
            s.index[hash].push_back(s.entries.size() - 1);
        else if (s.entries.size() > kSmall)
            BuildIndex(s);
    }

    // Copy on write: a raise in progress keeps its snapshot untouched.
    Store& Mutable() {
        if (!list_)
            list_ = std::make_shared<Store>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<Store>(*list_);
        return *list_;
    }

    std::shared_ptr<Store> list_;
};

}  // namespace engine
