#pragma once
// The subscribers of one sender: duplicates ignored, a missing subscriber refused naming the
// sender, dispatch in list order by index over the live list (a reaction may add or remove).
#include <string_view>
#include <vector>

#include "util/Quindle/Interfaces.h"
#include "util/Quindle/LiveLink.h"

namespace Quindle {

class SubscriberList {
public:
    // Ignores one already listed; null is refused with the error "Subscriber is null! <sender>".
    void Add(ISubscriber* subscriber, std::string_view senderDescription);
    // Only ignores one already listed.
    void AddUnchecked(ISubscriber* subscriber);
    // Removes the first equal entry.
    void Remove(ISubscriber* subscriber);
    bool Contains(const ISubscriber* subscriber) const;
    std::vector<ISubscriber*> Live() const;
    void Raise(Message message, const Parameters& parameters);

private:
    void Prune();
    std::vector<LiveLink<ISubscriber>> entries_;
};

}  // namespace Quindle
