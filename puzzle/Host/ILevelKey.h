#pragma once
// The level key collectible of a segment, served by the level runtime: Fly sends it to the key
// counter of the in-game screen and collects it; a collected key ignores further calls.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {

class ILevelKey {
public:
    virtual ~ILevelKey() = default;
    virtual void Fly() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ILevelKey) {
    r.Name("Sprocklet.Pipes.ILevelKey").AsInterface();
}

}  // namespace Sprocklet::Pipes
