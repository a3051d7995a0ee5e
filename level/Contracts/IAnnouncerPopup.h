#pragma once
// The announcer popup of the game screens, which flashes a picture over the game (a level's one-time
// announcement of its kind or mechanic). The screens implement it on the popup "Common".
#include <memory>
#include <optional>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Sprite;
}

namespace Sprocklet::Game {

class IAnnouncerPopup {
public:
    virtual ~IAnnouncerPopup() = default;
    // Shows `sprite` after `delayTime` (else the popup's default) for `hideTime` (else its default).
    virtual void SetLabel(const std::shared_ptr<engine::render::Sprite>& sprite, std::optional<float> delayTime,
                          std::optional<float> hideTime, bool confetti, bool isCityBackground) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IAnnouncerPopup) {
    r.Name("Sprocklet.Game.IAnnouncerPopup").AsInterface();
}

}  // namespace Sprocklet::Game
