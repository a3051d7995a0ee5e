#pragma once
// Base of the loadable asset holders (links by GUID, resource and streaming holders): load state,
// synchronous and asynchronous loads, unloading. Disposing unloads.
#include <functional>

#include "engine/core/base/Lifetime.h"

namespace Modules::General::HelperClasses {

class Asset {
public:
    virtual ~Asset() = default;

    virtual void Dispose() { Unload(); }
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    // Completes in the frame loop; the callback runs only while this holder and `owner` are alive.
    virtual void LoadAsync(std::function<void()> callback, const engine::Owner& owner = engine::Owner::Global()) = 0;
    virtual bool Unload() = 0;
    // The same holder (not a copy).
    virtual Asset& Copy() { return *this; }
};

}  // namespace Modules::General::HelperClasses
