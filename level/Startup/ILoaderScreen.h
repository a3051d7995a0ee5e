#pragma once
// The splash the game root shows while it starts and hides once the game has started. A scene
// component above this folder implements it; the game root references it in the scene.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Game {

class ILoaderScreen {
public:
    virtual ~ILoaderScreen() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ILoaderScreen) {
    r.Name("Sprocklet.Game.ILoaderScreen").AsInterface();
}

}  // namespace Sprocklet::Game
