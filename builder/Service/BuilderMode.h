#pragma once
// What a builder visit is doing: nothing, showing new unlocks, or free look.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

enum class BuilderMode { None = 0, NewUnlock = 1, FreeLook = 2 };

ENGINE_REGISTER_TYPE_INLINE(BuilderMode) {
    r.Name("Modules.UiKit.Builder.BuilderMode");
    r.Value("None", BuilderMode::None)
        .Value("NewUnlock", BuilderMode::NewUnlock)
        .Value("FreeLook", BuilderMode::FreeLook);
}

}  // namespace Modules::UiKit::Builder
