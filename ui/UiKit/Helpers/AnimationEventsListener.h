#pragma once
// Relays the next animation event to the listeners registered before it: each listener runs once,
// on the first event after it was added, and must be added again for a later one. A listener
// whose owner is gone by then is skipped.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Delegate.h"

namespace Modules::UiKit {

class AnimationEventsListener : public engine::content::SerializedComponent<AnimationEventsListener> {
public:
    using Listener = engine::Delegate<void()>;

    AnimationEventsListener();

    // Appends the listener, dropping an earlier equal entry first (no duplicates).
    void AddListener(Listener callback, const engine::Owner& owner = engine::Owner::Global());
    void RemoveListener(const Listener& callback);
    // Called by a clip's animation event.
    void AnimationEvent();

    size_t ListenerCount() const;

private:
    struct Entry {
        Listener callback;
        engine::Owner owner;
    };
    void Reset();

    std::vector<Entry> onEvent;
};

ENGINE_DECLARE_TYPE(AnimationEventsListener);

}  // namespace Modules::UiKit
