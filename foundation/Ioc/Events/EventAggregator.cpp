/*
 * Delivers typed messages to subscriptions and keeps the table of routes that lets an arbitrary
 * object receive them. Publishing takes a snapshot of the descriptors that handle the message
 * type, runs each one under the aggregator's lock and joins their tasks. A complex descriptor
 * walks the message type and its bases to find a route its object can handle. Subscriptions sit in
 * an ordered list with a hash index beside it, and the two must change together. A scope forwards
 * to its aggregator and keeps the tokens it needs to undo its own additions.
 */
#include "foundation/Ioc/Events/EventAggregator.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/base/Log.h"

namespace Modules::Trellon::Ioc {

namespace detail {
namespace {
struct EventRoutes {
    std::mutex mutex;
    std::unordered_map<engine::TypeId, std::unique_ptr<EventRoute>> routes;
};
EventRoutes& Routes() {
    // Allocated and never deleted, so code running during static destruction can still look up
    // routes.
    static EventRoutes* routes = new EventRoutes();  // routes live for the run, like type records
    return *routes;
}
}  // namespace

void RegisterEventRoute(engine::TypeId messageType, EventRoute route) {
    auto& routes = Routes();
    std::lock_guard lock(routes.mutex);
    // The first route registered for a type stays and later ones are ignored, so pointers already
    // handed out by FindEventRoute remain valid.
    if (!routes.routes.count(messageType)) routes.routes.emplace(messageType, std::make_unique<EventRoute>(route));
}

const EventRoute* FindEventRoute(engine::TypeId messageType) {
    auto& routes = Routes();
    std::lock_guard lock(routes.mutex);
    auto it = routes.routes.find(messageType);
    // The pointer is used after the lock is released. That works because routes are never removed
    // or replaced, and a rehash does not move the heap object.
    return it == routes.routes.end() ? nullptr : it->second.get();
}
}  // namespace detail

namespace {
// Visits the type and then its bases, depth first, each with the message pointer adjusted to it,
// until `visit` answers true.
template <class F>
bool VisitSelfAndBases(engine::TypeId type, void* object, const F& visit) {
    // For a type with bases A and B the order is the type, A, the bases of A, then B. A base
    // reached along two paths is visited twice unless the walk stops first.
    if (!type) return false;
    if (visit(type, object)) return true;
    for (const auto& link : type.Info().Bases())
        if (link.type && VisitSelfAndBases(link.type, object && link.upcast ? link.upcast(object) : nullptr, visit))
            return true;
    return false;
}

const ISubscriberDescriptor* AsDescriptor(const SubscriptionToken& token) {
    // Gives null for an empty token and for one whose object is not a descriptor.
    return dynamic_cast<const ISubscriberDescriptor*>(token.get());
}
}  // namespace

bool ComplexSubscriberDescriptor::HandlesEvent(engine::TypeId messageType) const {
    if (!root_) return false;
    // Only types matter here, so no message pointer is passed, and the walk leaves a null pointer
    // unadjusted.
    return VisitSelfAndBases(messageType, nullptr, [this](engine::TypeId type, void*) {
        const auto* route = detail::FindEventRoute(type);
        return route && route->handles(*root_);
    });
}

Task ComplexSubscriberDescriptor::Publish(engine::TypeId messageType, const void* message) const {
    Task result;
    const bool handled =
        root_ && VisitSelfAndBases(messageType, const_cast<void*>(message), [&](engine::TypeId type, void* adjusted) {
            const auto* route = detail::FindEventRoute(type);
            if (!route || !route->handles(*root_)) return false;
            // The walk stops at the first route that fits, so a subscriber handling both a message
            // type and its base gets the message once, as the more derived type.
            result = route->deliver(*root_, adjusted);
            return true;
        });
    // A separate flag is needed because a handler may return an empty task and still have handled
    // the message.
    if (!handled) {
        engine::Log::Warning("Failed to pass an event of type '" + messageType.DisplayName() +
                             "' to subscriber of type '" + subscriber.Type().DisplayName() +
                             "' because the subscriber doesn't inherit interface IEventSubscriber");
        return Task();
    }
    return result;
}

bool ComplexSubscriberDescriptor::Equals(const ISubscriberDescriptor& other) const {
    auto* same = dynamic_cast<const ComplexSubscriberDescriptor*>(&other);
    return same && same->subscriber.Get() == subscriber.Get();
}

std::shared_ptr<IEventAggregatorScope> EventAggregator::CreateScope() {
    // The scope keeps a plain reference, so the aggregator must outlive it.
    return std::make_shared<Scope>(*this);
}

int EventAggregator::SubscribersCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(subscribers_.size());
}

EventAggregator::Subscribers::iterator EventAggregator::Find(const ISubscriberDescriptor& descriptor) {
    // Equal descriptors must have equal hash codes, and a code must not change while subscribed,
    // or the entry cannot be found. Equals then separates different descriptors that share a code.
    auto [first, last] = byHash_.equal_range(descriptor.GetHashCode());
    for (; first != last; ++first)
        if ((*first->second)->Equals(descriptor)) return first->second;
    return subscribers_.end();
}

bool EventAggregator::Remove(const ISubscriberDescriptor& descriptor) {
    auto [first, last] = byHash_.equal_range(descriptor.GetHashCode());
    for (; first != last; ++first) {
        if (!(*first->second)->Equals(descriptor)) continue;
        // The list entry goes first because its iterator is read from the index entry erased next.
        // One removal is enough, as no two subscriptions are equal.
        subscribers_.erase(first->second);
        byHash_.erase(first);
        return true;
    }
    return false;
}

SubscriptionToken EventAggregator::AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) {
    if (!descriptor) return nullptr;
    std::lock_guard lock(mutex_);
    if (Find(*descriptor) == subscribers_.end()) {
        const int32_t hash = descriptor->GetHashCode();
        byHash_.emplace(hash, subscribers_.insert(subscribers_.end(), descriptor));
    }
    // The new descriptor is returned even when an equal one was kept. Adding one subscriber twice
    // gives two tokens but a count of 1; removing by either token ends the subscription, and the
    // other then gives false.
    return descriptor;
}

bool EventAggregator::RemoveSubscriber(const SubscriptionToken& token) {
    const ISubscriberDescriptor* descriptor = AsDescriptor(token);
    if (!descriptor) return false;
    std::lock_guard lock(mutex_);
    return Remove(*descriptor);
}

void EventAggregator::RemoveAll(const std::vector<SubscriptionToken>& tokens) {
    // One lock covers the whole batch, so a publish on another thread sees either all of these
    // subscriptions or none.
    std::lock_guard lock(mutex_);
    for (const auto& token : tokens)
        if (const ISubscriberDescriptor* descriptor = AsDescriptor(token)) Remove(*descriptor);
}

Task EventAggregator::Publish(engine::TypeId messageType, const void* message) {
    std::vector<Task> tasks;
    {
        // The mutex is recursive, so a handler can publish or subscribe on this thread. A nested
        // publish reaches its receivers before the outer one moves on to its next receiver.
        std::lock_guard lock(mutex_);
        // Iterating over the list itself would break if a handler removed entries. The shared
        // pointers also keep a descriptor alive if it is unsubscribed midway; it still gets this
        // message.
        std::vector<std::shared_ptr<ISubscriberDescriptor>> receivers;
        for (const auto& descriptor : subscribers_)
            if (descriptor->HandlesEvent(messageType)) receivers.push_back(descriptor);
        // Handlers may subscribe or unsubscribe: that takes effect from the next message.
        for (const auto& receiver : receivers)
            if (Task task = receiver->Publish(messageType, message)) tasks.push_back(std::move(task));
    }
    return Task::WhenAll(tasks);
}

int EventAggregator::Scope::SubscribersCount() const {
    std::lock_guard lock(mutex_);
    // Counts tokens, not distinct subscriptions: the same subscriber added twice counts 2 here and
    // 1 in the aggregator.
    return static_cast<int>(tokens.size());
}

SubscriptionToken EventAggregator::Scope::AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) {
    std::lock_guard lock(mutex_);
    SubscriptionToken token = eventAggregator.AddDescriptor(std::move(descriptor));
    if (token) tokens.push_back(token);
    return token;
}

bool EventAggregator::Scope::RemoveSubscriber(const SubscriptionToken& token) {
    std::lock_guard lock(mutex_);
    const bool removed = eventAggregator.RemoveSubscriber(token);
    if (const ISubscriberDescriptor* descriptor = AsDescriptor(token)) {
        // Drops every equal token, including duplicates, even when the aggregator no longer had
        // the subscription.
        std::erase_if(tokens, [descriptor](const SubscriptionToken& kept) {
            const ISubscriberDescriptor* own = AsDescriptor(kept);
            return own && own->Equals(*descriptor);
        });
    }
    return removed;
}

void EventAggregator::Scope::Dispose() {
    std::lock_guard lock(mutex_);
    // Removal goes by equality, so an equal subscription added outside this scope ends too.
    eventAggregator.RemoveAll(tokens);
    // With the tokens gone, a second Dispose removes nothing.
    tokens.clear();
}

}  // namespace Modules::Trellon::Ioc
