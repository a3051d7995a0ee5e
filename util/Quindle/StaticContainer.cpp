/*
 * Keeps one service per kind and announces changes to its subscribers. The static functions work
 * on the single instance from engine::Systems, and the typed Get builds on the untyped one before
 * reporting to CountTypedLookup.
 */
#include "util/Quindle/StaticContainer.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"

namespace Quindle {

StaticContainer& StaticContainer::Instance() {
    return engine::Systems::Get<StaticContainer>();
}

void StaticContainer::Set(Quindle::StaticType kind, IStatic* service) {
    StaticContainer& self = Instance();
    if (service)
        self.staticContainer[kind] = LiveLink<IStatic>(service);
    else
        self.staticContainer.erase(kind);
    // Raised after the map has changed, so a subscriber that calls Get in its reaction sees the
    // new state.
    self.Event(Message::StaticInicialized, {kind});
}

IStatic* StaticContainer::Get(Quindle::StaticType kind) {
    const auto& map = Instance().staticContainer;
    auto it = map.find(kind);
    return it == map.end() ? nullptr : it->second.Get();
}

bool StaticContainer::Holds(Quindle::StaticType kind, const IStatic* service) {
    const auto& map = Instance().staticContainer;
    auto it = map.find(kind);
    return it != map.end() && service && it->second.Raw() == service;
}

// The typed Get passes true for an empty kind too, so those lookups are counted as well; a
// mismatch returns before the count.
bool StaticContainer::CountTypedLookup(Quindle::StaticType kind, bool isOfType) {
    if (!isOfType) {
        engine::Log::Info("Static with type " + ToString(kind) + " not initialized! Fix IT!");
        return false;
    }
    const int count = ++Instance().counts[kind];
    if (count > 1) engine::Log::Warning("Too more calls: " + ToString(kind) + "=>" + std::to_string(count));
    return true;
}

}  // namespace Quindle
