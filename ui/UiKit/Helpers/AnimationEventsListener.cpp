/*
 * Keeps a list of callbacks with their owners and hands it out once per animation event.
 * AddListener and RemoveListener edit the list between events; AnimationEvent, registered by name,
 * takes the whole list, resets it and runs what it took.
 */
#include "ui/UiKit/Helpers/AnimationEventsListener.h"

#include <algorithm>

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(AnimationEventsListener) {
    r.Name("Modules.UiKit.AnimationEventsListener").Base<engine::scene::Component>();
    r.Method("AnimationEvent", &AnimationEventsListener::AnimationEvent);
}

AnimationEventsListener::AnimationEventsListener() {
    Reset();
}

void AnimationEventsListener::Reset() {
    // The list starts with one empty entry, so an event without listeners runs nothing.
    onEvent.assign(1, Entry{Listener(), engine::Owner::Global()});
}

void AnimationEventsListener::AddListener(Listener callback, const engine::Owner& owner) {
    if (!callback) return;
    RemoveListener(callback);
    onEvent.push_back({std::move(callback), owner});
}

void AnimationEventsListener::RemoveListener(const Listener& callback) {
    auto it = std::find_if(onEvent.begin(), onEvent.end(), [&](const Entry& e) { return e.callback == callback; });
    if (it != onEvent.end()) onEvent.erase(it);
}

void AnimationEventsListener::AnimationEvent() {
    // The list is moved out and reset before the first call, so a callback may add itself again:
    // it lands in the fresh list, waits for the next event and does not disturb this loop.
    std::vector<Entry> taken = std::move(onEvent);
    Reset();
    for (const Entry& entry : taken)
        if (entry.callback && entry.owner.IsAlive()) entry.callback();
}

// Leaves out the empty entry from Reset, so a fresh list counts 0; a listener whose owner is gone
// still counts.
size_t AnimationEventsListener::ListenerCount() const {
    return static_cast<size_t>(
        std::count_if(onEvent.begin(), onEvent.end(), [](const Entry& e) { return bool(e.callback); }));
}

}  // namespace Modules::UiKit
