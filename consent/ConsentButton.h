#pragma once
// A consent-window button until the UI toolkit's button arrives: the press event with listeners run in
// the order added (owner-bound, from a snapshot, so a listener may destroy the window). The toolkit's
// pointer routing calls Click; the window only adds listeners.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"

class ConsentButton : public engine::content::SerializedComponent<ConsentButton> {
public:
    using Listener = engine::Delegate<void()>;

    Listener AddListener(const engine::Owner& owner, Listener listener) {
        return onClick.Add(owner, std::move(listener));
    }
    bool RemoveListener(const Listener& listener) { return onClick.Remove(listener); }
    size_t ListenerCount() const { return onClick.Count(); }
    // A press and release on the button: runs the listeners while the button is live.
    void Click();

private:
    engine::Event<> onClick;
};
ENGINE_DECLARE_TYPE(ConsentButton);
