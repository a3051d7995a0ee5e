/*
 * Connects the dispatcher to the one EventAggregator held by the engine's systems and hands out
 * unique keys.
 */
#include "foundation/Ioc/Events/EventDispatcher.h"

#include <atomic>

#include "engine/core/base/FrameHooks.h"

namespace Modules::Trellon::Ioc {

EventAggregator& EventDispatcher::Aggregator() {
    return engine::Systems::Get<EventAggregator>();
}

void EventDispatcher::Unsubscribe(const SubscriptionToken& token) {
    if (token) Aggregator().RemoveSubscriber(token);
}

// Returns 1, then 2 and so on; the atomic step keeps concurrent callers from sharing a key.
std::uintptr_t EventDispatcher::NextKey() {
    static std::atomic<std::uintptr_t> next{1};
    return next.fetch_add(1);
}

}  // namespace Modules::Trellon::Ioc
