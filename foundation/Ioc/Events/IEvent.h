#pragma once
// Message types of the event aggregator and their subscribers. A subscriber of T also accepts
// messages of types derived from T when it is subscribed as an object (the type registry must know
// the message's bases for that).
#include <functional>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Ioc/Events/Task.h"

namespace Modules::Trellon::Ioc {

// The marker of every message type sent through EventDispatcher.
class IEvent {
public:
    virtual ~IEvent() = default;
};
ENGINE_REGISTER_TYPE_INLINE(IEvent) {
    r.Name("Modules.Trellon.Ioc.IEvent").AsInterface();
}

// The common root of every IEventSubscriber<T>, so that one object can subscribe to several types.
class IEventSubscriberRoot {
public:
    virtual ~IEventSubscriberRoot() = default;
};

namespace detail {
// How a subscriber object is reached for one exact message type.
struct EventRoute {
    bool (*handles)(IEventSubscriberRoot& subscriber);
    // `message` points at the message adjusted to that type.
    Task (*deliver)(IEventSubscriberRoot& subscriber, const void* message);
};
void RegisterEventRoute(engine::TypeId messageType, EventRoute route);
const EventRoute* FindEventRoute(engine::TypeId messageType);
}  // namespace detail

template <class T>
class IEventSubscriber : public virtual IEventSubscriberRoot {
public:
    IEventSubscriber() {
        static const bool registered = (detail::RegisterEventRoute(engine::TypeOf<T>(), {&Handles, &Deliver}), true);
        (void)registered;
    }
    virtual Task OnHandleEventAsync(const T& evt) = 0;

private:
    static bool Handles(IEventSubscriberRoot& subscriber) {
        return dynamic_cast<IEventSubscriber<T>*>(&subscriber) != nullptr;
    }
    static Task Deliver(IEventSubscriberRoot& subscriber, const void* message) {
        return dynamic_cast<IEventSubscriber<T>&>(subscriber).OnHandleEventAsync(*static_cast<const T*>(message));
    }
};

}  // namespace Modules::Trellon::Ioc
