#pragma once
// The room marker of a segment template (a component of the game screens' scene glue): where the room
// is and the camera size that shows it. The segment's pre-zoom and the outcome camera read it.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Game {

class IRoomMarker {
public:
    virtual ~IRoomMarker() = default;
    // 14 for a small room (or none), 18 for a big one.
    virtual float OrthoSize() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRoomMarker) {
    r.Name("Sprocklet.Game.IRoomMarker").AsInterface();
}

}  // namespace Sprocklet::Game
