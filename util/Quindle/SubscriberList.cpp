/*
 * Holds a sender's subscribers and passes messages to them in the order they joined. Adding and
 * removing also prune dead entries, while Live and Raise merely skip them.
 */
#include "util/Quindle/SubscriberList.h"

#include <algorithm>
#include <string>

#include "engine/core/base/Log.h"

namespace Quindle {

void SubscriberList::Add(ISubscriber* subscriber, std::string_view senderDescription) {
    if (!subscriber) {
        engine::Log::Error("Subscriber is null! " + std::string(senderDescription));
        return;
    }
    AddUnchecked(subscriber);
}

void SubscriberList::AddUnchecked(ISubscriber* subscriber) {
    // Pruning comes before the duplicate test because Contains compares stored pointers: a dead
    // entry could otherwise block a new subscriber created at the same address.
    Prune();
    if (Contains(subscriber)) return;
    entries_.emplace_back(subscriber);
}

void SubscriberList::Remove(ISubscriber* subscriber) {
    // Compares the stored pointer, so an entry is found even when its target already reads null.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.Raw() == subscriber; });
    if (it != entries_.end()) entries_.erase(it);
    Prune();
}

bool SubscriberList::Contains(const ISubscriber* subscriber) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.Raw() == subscriber; });
}

std::vector<ISubscriber*> SubscriberList::Live() const {
    std::vector<ISubscriber*> out;
    for (const auto& e : entries_)
        if (ISubscriber* s = e.Get()) out.push_back(s);
    return out;
}

// A subscriber added by a reaction is reached in the same pass: with two entries and no removals,
// one added during the first call is called at i = 2.
void SubscriberList::Raise(Message message, const Parameters& parameters) {
    // By index and re-reading the size: a reaction may change the list.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (ISubscriber* s = entries_[i].Get()) s->Reaction(message, parameters);
}

void SubscriberList::Prune() {
    // Destroyed scene subscribers only; a null added unchecked stays (and is never called).
    std::erase_if(entries_, [](const auto& e) { return e.Raw() && !e.IsAlive(); });
}

}  // namespace Quindle
