#pragma once
// A publish and subscribe hub for typed messages. Handlers run synchronously on the publishing
// thread, inside the aggregator's lock; the publisher gets a task that completes when every
// handler's task has.
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/Ioc/Events/SubscriberDescriptors.h"
#include "foundation/Ioc/IDisposable.h"

namespace Modules::Trellon::Ioc {

class ISubscribersCollection {
public:
    virtual ~ISubscribersCollection() = default;
    virtual int SubscribersCount() const = 0;
    // Adds the subscription (an equal one already present stays, and the new token still removes it);
    // a missing subscriber adds nothing and gives no token.
    virtual SubscriptionToken AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) = 0;
    // Removes the subscription equal to the descriptor the token stands for.
    virtual bool RemoveSubscriber(const SubscriptionToken& token) = 0;

    template <class T>
    SubscriptionToken AddSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        if (!subscriber) return nullptr;
        return AddDescriptor(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <class T>
    SubscriptionToken AddSubscriber(engine::Delegate<Task(const T&)> subscriber) {
        if (!subscriber) return nullptr;
        return AddDescriptor(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    // Any object, as a complex subscriber.
    template <class S>
    SubscriptionToken AddSubscriberObject(const std::shared_ptr<S>& subscriber) {
        if (!subscriber) return nullptr;
        return AddDescriptor(std::make_shared<ComplexSubscriberDescriptor>(subscriber));
    }

    template <class T>
    bool RemoveSubscriber(std::shared_ptr<IEventSubscriber<T>> subscriber) {
        return subscriber && RemoveSubscriber(std::make_shared<SimpleSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <class T>
    bool RemoveSubscriber(engine::Delegate<Task(const T&)> subscriber) {
        return subscriber && RemoveSubscriber(std::make_shared<DelegateSubscriberDescriptor<T>>(std::move(subscriber)));
    }
    template <class S>
    bool RemoveSubscriberObject(const std::shared_ptr<S>& subscriber) {
        return subscriber && RemoveSubscriber(std::make_shared<ComplexSubscriberDescriptor>(subscriber));
    }
};

class IEventAggregatorScope : public ISubscribersCollection, public IDisposable {};

class EventAggregator final : public ISubscribersCollection {
public:
    class Scope;

    // Hands the message to every subscription that handles T; a missing message completes at once.
    template <class T>
    Task PublishEventAsync(const T* evt) {
        if (!evt) return Task::CompletedTask();
        return Publish(engine::TypeOf<T>(), evt);
    }
    template <class T>
    Task PublishEventAsync(const T& evt) {
        return PublishEventAsync(&evt);
    }
    std::shared_ptr<IEventAggregatorScope> CreateScope();

    int SubscribersCount() const override;
    SubscriptionToken AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    using ISubscribersCollection::RemoveSubscriber;
    // Removes every subscription equal to one of the tokens in one pass (for scopes).
    void RemoveAll(const std::vector<SubscriptionToken>& tokens);

private:
    Task Publish(engine::TypeId messageType, const void* message);
    using Subscribers = std::list<std::shared_ptr<ISubscriberDescriptor>>;
    // The subscription equal to the descriptor, or end(). Under the lock.
    Subscribers::iterator Find(const ISubscriberDescriptor& descriptor);
    // Drops the subscription equal to the descriptor; false when there is none. Under the lock.
    bool Remove(const ISubscriberDescriptor& descriptor);

    mutable std::recursive_mutex mutex_;
    // In subscription order, no two equal: publishing runs handlers in that order.
    Subscribers subscribers_;
    // Hash code -> subscriptions with it, so adding and removing do not walk every subscription.
    std::unordered_multimap<int32_t, Subscribers::iterator> byHash_;
};

// Adds through its aggregator and remembers its tokens, so that Dispose removes them all.
class EventAggregator::Scope final : public IEventAggregatorScope {
public:
    explicit Scope(EventAggregator& eventAggregator) : eventAggregator(eventAggregator) {}
    int SubscribersCount() const override;
    SubscriptionToken AddDescriptor(std::shared_ptr<ISubscriberDescriptor> descriptor) override;
    bool RemoveSubscriber(const SubscriptionToken& token) override;
    using ISubscribersCollection::RemoveSubscriber;
    void Dispose() override;

private:
    EventAggregator& eventAggregator;
    mutable std::recursive_mutex mutex_;
    std::vector<SubscriptionToken> tokens;
};

}  // namespace Modules::Trellon::Ioc
