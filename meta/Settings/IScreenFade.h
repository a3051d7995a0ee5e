#pragma once
// The full-screen fade that wraps screen changes and reward popups, as the reward screens and their
// settings use it. The game's screens implement it and register it in the global service registry;
// without one the covered step runs at once, uncovered.
#include <functional>

#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Meta {

class IScreenFade {
public:
    enum class FadeType { None = 0, DefaultFade = 1, WaveFade = 2 };

    virtual ~IScreenFade() = default;
    // Covers the screen, calls onCovered, uncovers, then calls onUncovered; either may be empty.
    virtual void FadeInOut(FadeType type, std::function<void()> onCovered, std::function<void()> onUncovered) = 0;

    // Through the registered fade, else (logged) `onCovered` at once.
    static void Run(FadeType type, std::function<void()> onCovered);
};

ENGINE_REGISTER_TYPE_INLINE(IScreenFade) {
    r.Name("Sprocklet.Meta.IScreenFade").AsInterface();
}

}  // namespace Sprocklet::Meta
