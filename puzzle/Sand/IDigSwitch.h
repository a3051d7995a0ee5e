#pragma once
// The switch of a diggable sand area: while CanDig is false, digging under the pointer is ignored.
// The level runtime's sand handler implements it; the liquid camera turns it off during its intro pan.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Sand {

class IDigSwitch {
public:
    virtual ~IDigSwitch() = default;
    virtual bool CanDig() const = 0;
    virtual void SetCanDig(bool value) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IDigSwitch) {
    r.Name("Sprocklet.Sand.IDigSwitch").AsInterface();
}

}  // namespace Sprocklet::Sand
