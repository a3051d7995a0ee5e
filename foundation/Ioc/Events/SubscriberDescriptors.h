#pragma once
// Subscriptions of the event aggregator. Each kind of subscriber (a subscriber object for one type,
// a callback, an object that handles several types) has its descriptor with its own equality and
// hash; the descriptor is also the token that removes the subscription.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/meta/Delegate.h"
#include "foundation/Ioc/Events/IEvent.h"

namespace Modules::Trellon::Ioc {

class ISubscriptionToken {
public:
    virtual ~ISubscriptionToken() = default;
};

using SubscriptionToken = std::shared_ptr<ISubscriptionToken>;

class ISubscriberDescriptor : public ISubscriptionToken {
public:
    // Whether this subscription receives a message of that type.
    virtual bool HandlesEvent(engine::TypeId messageType) const = 0;
    // Hands over a message of `messageType` (pointer adjusted to it); an invalid task for none.
    virtual Task Publish(engine::TypeId messageType, const void* message) const = 0;
    virtual bool Equals(const ISubscriberDescriptor& other) const = 0;
    virtual int32_t GetHashCode() const = 0;

    template <class T>
    bool HandlesEvent() const {
        return HandlesEvent(engine::TypeOf<T>());
    }
};

namespace detail {
inline int32_t HashOf(const void* p) {
    const auto v = reinterpret_cast<std::uintptr_t>(p);
    return static_cast<int32_t>(static_cast<uint32_t>(v ^ (v >> 32)));
}
inline int32_t HashOf(engine::TypeId t) {
    return HashOf(static_cast<const void*>(t.InfoOrNull()));
}
}  // namespace detail

template <class TEvent>
class ISingleEventSubscriberDescriptor : public ISubscriberDescriptor {
public:
    virtual Task PublishEventAsync(const TEvent& evt) const = 0;
    using ISubscriberDescriptor::HandlesEvent;
    bool HandlesEvent(engine::TypeId messageType) const override { return messageType == engine::TypeOf<TEvent>(); }
    Task Publish(engine::TypeId, const void* message) const override {
        return PublishEventAsync(*static_cast<const TEvent*>(message));
    }
};

template <class TEvent>
class SimpleSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    explicit SimpleSubscriberDescriptor(std::shared_ptr<IEventSubscriber<TEvent>> subscriber)
        : subscriber(std::move(subscriber)) {}
    Task PublishEventAsync(const TEvent& evt) const override { return subscriber->OnHandleEventAsync(evt); }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const SimpleSubscriberDescriptor*>(&other);
        return same && same->subscriber == subscriber;
    }
    int32_t GetHashCode() const override {
        uint32_t hash = 17u * 31u + static_cast<uint32_t>(detail::HashOf(subscriber.get()));
        hash = hash * 31u + static_cast<uint32_t>(detail::HashOf(engine::TypeOf<TEvent>()));
        return static_cast<int32_t>(hash);
    }

    std::shared_ptr<IEventSubscriber<TEvent>> subscriber;
};

template <class TEvent>
class DelegateSubscriberDescriptor final : public ISingleEventSubscriberDescriptor<TEvent> {
public:
    using Callback = engine::Delegate<Task(const TEvent&)>;
    explicit DelegateSubscriberDescriptor(Callback subscriber) : subscriber(std::move(subscriber)) {}
    Task PublishEventAsync(const TEvent& evt) const override { return subscriber(evt); }
    bool Equals(const ISubscriberDescriptor& other) const override {
        auto* same = dynamic_cast<const DelegateSubscriberDescriptor*>(&other);
        return same && same->subscriber == subscriber;
    }
    int32_t GetHashCode() const override { return subscriber.GetHashCode(); }

    Callback subscriber;
};

class IMultiEventsSubscriberDescriptor : public ISubscriberDescriptor {
public:
    template <class T>
    Task PublishEventAsync(const T& evt) const {
        return Publish(engine::TypeOf<T>(), &evt);
    }
};

// Any object; it receives the types it is an IEventSubscriber of, and the types derived from them.
class ComplexSubscriberDescriptor final : public IMultiEventsSubscriberDescriptor {
public:
    template <class S>
    explicit ComplexSubscriberDescriptor(const std::shared_ptr<S>& subscriber)
        : subscriber(engine::ObjectPtr::From(subscriber)) {
        if constexpr (std::is_polymorphic_v<S>) root_ = dynamic_cast<IEventSubscriberRoot*>(subscriber.get());
    }

    using ISubscriberDescriptor::HandlesEvent;
    bool HandlesEvent(engine::TypeId messageType) const override;
    Task Publish(engine::TypeId messageType, const void* message) const override;
    bool Equals(const ISubscriberDescriptor& other) const override;
    int32_t GetHashCode() const override { return detail::HashOf(subscriber.Get()); }

    engine::ObjectPtr subscriber;

private:
    IEventSubscriberRoot* root_ = nullptr;
};

}  // namespace Modules::Trellon::Ioc
