#pragma once
// An object that releases what it holds when its owner is done with it; scopes dispose the
// disposable services they created.

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Trellon::Ioc {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Services declare it among their interfaces so that the scopes that create them dispose them.
ENGINE_REGISTER_TYPE_INLINE(IDisposable) {
    r.Name("Modules.Trellon.Ioc.IDisposable").AsInterface();
}

}  // namespace Modules::Trellon::Ioc
