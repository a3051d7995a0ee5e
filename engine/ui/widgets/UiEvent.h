#pragma once
// A widget's event (a button's onClick, a toggle's onValueChanged): listeners run in the order
// added, from a snapshot, so a listener that adds or removes listeners, or destroys the widget or
// the whole screen, never breaks the call; a listener whose owner is destroyed is skipped.
#include <cstddef>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = Delegate<void(Args...)>;

    // Runs while `owner` lives. Returns the listener so that a wrapped function object can be removed.
    Listener AddListener(const Owner& owner, Listener listener) { return event_.Add(owner, std::move(listener)); }
    // Removes the last equal listener.
    bool RemoveListener(const Listener& listener) { return event_.Remove(listener); }
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t ListenerCount() const { return event_.Count(); }

    template <class... A>
    void Invoke(A&&... args) {
        event_.Raise(std::forward<A>(args)...);
    }

private:
    Event<Args...> event_;
};

}  // namespace engine::ui
