#pragma once
// The process-wide front of one event aggregator: the way the game sends cross-cutting messages.
// Subscribers keep the token and pass it to Unsubscribe when they are disabled.
#include <functional>
#include <type_traits>

#include "engine/core/base/Lifetime.h"
#include "foundation/Ioc/Events/EventAggregator.h"

namespace Modules::Trellon::Ioc {

class EventDispatcher {
public:
    // Each call wraps the callback anew: the same callback subscribed twice runs twice per message.
    template <class T, class F>
    requires std::is_invocable_r_v<void, F&, const T&>
    static SubscriptionToken Subscribe(F callback) {
        static_assert(std::is_base_of_v<IEvent, T>, "messages of the dispatcher are IEvent types");
        return Aggregator().AddSubscriber<T>(engine::Delegate<Task(const T&)>([callback](const T& evt) mutable {
            callback(evt);
            return Task::CompletedTask();
        }));
    }
    // A task-returning callback, subscribed as it is.
    template <class T>
    static SubscriptionToken Subscribe(engine::Delegate<Task(const T&)> callback) {
        static_assert(std::is_base_of_v<IEvent, T>, "messages of the dispatcher are IEvent types");
        return Aggregator().AddSubscriber<T>(std::move(callback));
    }
    // A subscription that lives no longer than its owner: once the owner is dead the callback is
    // skipped and the subscription removes itself.
    template <class T, class F>
    requires std::is_invocable_r_v<void, F&, const T&>
    static SubscriptionToken Subscribe(const engine::Owner& owner, F callback) {
        using Handler = engine::Delegate<Task(const T&)>;
        const void* target = owner.Key();
        const std::uintptr_t key = NextKey();
        return Aggregator().AddSubscriber<T>(
            Handler::Keyed(target, key, [owner, callback, target, key](const T& evt) mutable {
                if (owner.IsAlive())
                    callback(evt);
                else  // an equal keyed handler stands for this subscription
                    Aggregator().RemoveSubscriber<T>(Handler::Keyed(target, key, [](const T&) { return Task(); }));
                return Task::CompletedTask();
            }));
    }

    // Publishes and does not wait for the handlers' tasks; a handler's error reaches the caller.
    template <class T>
    static void Dispatch(const T& evt) {
        Aggregator().PublishEventAsync(evt);
    }
    // Removes the subscription; a missing or unknown token does nothing.
    static void Unsubscribe(const SubscriptionToken& token);

    static EventAggregator& Aggregator();

private:
    static std::uintptr_t NextKey();
};

}  // namespace Modules::Trellon::Ioc
