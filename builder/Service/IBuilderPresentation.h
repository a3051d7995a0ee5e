#pragma once
// What the game's builder service asks of the game's screens: the full-screen wave fade that wraps
// leaving the builder, and the announcer popup of a first visit. The screens folder answers it; the
// service finds it in the global registry and, without one, ends visits uncovered and skips the
// announcer.
#include <functional>
#include <memory>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace Modules::UiKit::Builder {

class IBuilderPresentation {
public:
    virtual ~IBuilderPresentation() = default;
    // Covers the screen with the wave fade, calls onCovered, then uncovers.
    virtual void WaveFadeInOut(std::function<void()> onCovered) = 0;
    // The announcer popup ("Common", show reason "show_anouncer") with its label's icon, show delay,
    // hide interval, confetti and city background.
    virtual void ShowAnnouncer(std::shared_ptr<engine::render::Sprite> sprite, float delayTime, float hideTime,
                               bool confetti, bool isCityBackground) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IBuilderPresentation) {
    r.Name("Modules.UiKit.Builder.IBuilderPresentation").AsInterface();
}

}  // namespace Modules::UiKit::Builder
