#pragma once
// The composition root as the game root sees it: composes the SDK-level services and calls
// `onComplete` (the game start) when their start-up queue has completed. A scene component above
// this folder implements it; the game root references it in the scene.
#include <functional>

#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Game {

class IServicesInitialization {
public:
    virtual ~IServicesInitialization() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IServicesInitialization) {
    r.Name("Sprocklet.Game.IServicesInitialization").AsInterface();
}

}  // namespace Sprocklet::Game
