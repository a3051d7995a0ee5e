#pragma once
// What the folders below the room builder read of it (the result screen's star target, the menu badge,
// the flow graph): the next unlock's price, whether some decor can be opened, and the new-decor flag.
// The builder service implements it and is registered under it beside its own interface; look it up in
// the global service registry and tolerate its absence.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class IBuilderProgress {
public:
    virtual ~IBuilderProgress() = default;
    // The price of the next item in unlock order, whether or not it can be paid; -1 when all are built.
    virtual int GetNextUnlockPrice() = 0;
    // Some decor object of the builder world can be opened now.
    virtual bool HaveAvailableToUnlock() = 0;
    // The stored new-decor flag ("is_new_objects") that the builder button and the menu show as a badge.
    virtual bool IsNewObjects() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IBuilderProgress) {
    r.Name("Modules.UiKit.Builder.IBuilderProgress").AsInterface();
}

}  // namespace Modules::UiKit::Builder
