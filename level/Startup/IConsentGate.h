#pragma once
// Data-processing consent as the game root asks for it on its first frame: `onConfirmed` runs once
// consent is given or not needed, and never while the player has not answered.
#include <functional>

namespace Sprocklet::Game {

class IConsentGate {
public:
    virtual ~IConsentGate() = default;
    virtual void HandleGdpr(std::function<void()> onConfirmed) = 0;
};

}  // namespace Sprocklet::Game
