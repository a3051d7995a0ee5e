#pragma once
// Where a decor object stands: Locked while its location is locked, Complete once every item is open,
// Incomplete otherwise.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

enum class DecorObjectStatus { None = 0, Incomplete = 1, Complete = 2, Locked = 3 };

ENGINE_REGISTER_TYPE_INLINE(DecorObjectStatus) {
    r.Name("Modules.UiKit.Builder.DecorObjectStatus");
    r.Value("None", DecorObjectStatus::None).Value("Incomplete", DecorObjectStatus::Incomplete);
    r.Value("Complete", DecorObjectStatus::Complete).Value("Locked", DecorObjectStatus::Locked);
}

}  // namespace Modules::UiKit::Builder
