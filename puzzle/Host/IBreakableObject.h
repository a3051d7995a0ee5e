#pragma once
// A level object that shatters once (the level runtime's destruction handler): Break hides the
// intact model, shows the broken one and pushes its pieces up; later calls do nothing.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {

class IBreakableObject {
public:
    virtual ~IBreakableObject() = default;
    virtual void Break() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IBreakableObject) {
    r.Name("Sprocklet.Pipes.IBreakableObject").AsInterface();
}

}  // namespace Sprocklet::Pipes
