#pragma once
// The full-screen transition the screens, reward screens and builder wrap their changes in: cover the
// screen, run the in-callback behind the cover, uncover, run the out-callback. The game's fade fills the
// slot when it wakes; without one, FadeInOutOrNow logs and runs both callbacks at once, so a flow never
// stalls on a missing fade.
#include <functional>
#include <utility>

#include "engine/core/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit {

class IScreenFade {
public:
    // None is shown as a wave.
    enum class FadeType { None = 0, DefaultFade = 1, WaveFade = 2 };
    using Callback = std::function<void()>;

    virtual ~IScreenFade() = default;
    virtual void FadeInOut(FadeType fadeType, Callback inCallback, Callback outCallback) = 0;

    // The fade that woke last, while its component lives; null otherwise.
    static IScreenFade* Instance() { return Slot().owner ? Slot().fade : nullptr; }
    static void Fill(engine::scene::Component& owner, IScreenFade& fade) {
        Slot().owner = engine::Ref<engine::scene::Component>(&owner);
        Slot().fade = &fade;
    }
    static void Clear(const IScreenFade& fade) {
        if (Slot().fade == &fade) Slot() = {};
    }

    static void FadeInOutOrNow(FadeType fadeType, Callback inCallback, Callback outCallback) {
        if (IScreenFade* fade = Instance()) {
            fade->FadeInOut(fadeType, std::move(inCallback), std::move(outCallback));
            return;
        }
        engine::Log::Error("No screen fade is running; the change happens without a fade.");
        if (inCallback) inCallback();
        if (outCallback) outCallback();
    }

private:
    struct Entry {
        engine::Ref<engine::scene::Component> owner;
        IScreenFade* fade = nullptr;
    };
    static Entry& Slot() {
        static Entry entry;
        return entry;
    }
};

}  // namespace Modules::UiKit
