#pragma once
// The game screens' particle colour setter: makes a gradient the colour over lifetime of the
// particle system on its object. The screens implement it; the puzzle finds it with GetComponent.
#include "engine/anim/Gradient.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {

class IParticlesColorSetter {
public:
    virtual ~IParticlesColorSetter() = default;
    virtual void SetGradient(const engine::anim::Gradient& gradient) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IParticlesColorSetter) {
    r.Name("Sprocklet.Pipes.IParticlesColorSetter").AsInterface();
}

}  // namespace Sprocklet::Pipes
