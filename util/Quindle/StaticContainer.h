#pragma once
// The run's registry of static services by kind. Setting a kind (or clearing it) tells the
// container's own subscribers StaticInicialized [kind]. Typed lookups are counted per kind and
// every one after the first logs a "Too more calls" warning, so callers cache what they get.
#include <map>
#include <string>
#include <vector>

#include "util/Quindle/Interfaces.h"
#include "util/Quindle/LiveLink.h"
#include "util/Quindle/SubscriberList.h"

namespace Quindle {

class StaticContainer : public ISender {
public:
    // The run's container, created on first use.
    static StaticContainer& Instance();

    // Stores or replaces the kind's service; null removes it.
    static void Set(Quindle::StaticType kind, IStatic* service);
    static IStatic* Get(Quindle::StaticType kind);
    // Whether this very object is the one stored for the kind (alive or being destroyed).
    static bool Holds(Quindle::StaticType kind, const IStatic* service);
    // The service as T, or null (logged when the stored service is not a T).
    template <class T>
    static T* Get(Quindle::StaticType kind) {
        IStatic* stored = Get(kind);
        T* typed = stored ? dynamic_cast<T*>(stored) : nullptr;
        return CountTypedLookup(kind, stored == nullptr || typed != nullptr) ? typed : nullptr;
    }

    std::string Description() const override { return description; }
    void SetDescription(std::string text) override { description = std::move(text); }
    std::vector<ISubscriber*> Subscribers() const override { return subscribers.Live(); }
    void AddSubscriber(ISubscriber* subscriber) override { subscribers.Add(subscriber, description); }
    void RemoveSubscriber(ISubscriber* subscriber) override { subscribers.Remove(subscriber); }
    void Event(Message message, const Parameters& parameters) override { subscribers.Raise(message, parameters); }

private:
    // Logs a mismatch (false) or counts the lookup, warning from the second one on (true).
    static bool CountTypedLookup(Quindle::StaticType kind, bool isOfType);

    SubscriberList subscribers;
    std::string description;
    std::map<Quindle::StaticType, LiveLink<IStatic>> staticContainer;
    std::map<Quindle::StaticType, int> counts;
};

}  // namespace Quindle
