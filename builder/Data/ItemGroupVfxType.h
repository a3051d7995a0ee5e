#pragma once
// The effects of an item group: the standing marker while the item is being chosen (Spot), the burst
// when a variant is switched (Switch) and the burst of the unlock (Get).
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

enum class ItemGroupVfxType { None = 0, Spot = 1, Switch = 2, Get = 3 };

ENGINE_REGISTER_TYPE_INLINE(ItemGroupVfxType) {
    r.Name("Modules.UiKit.Builder.ItemGroupVfxType");
    r.Value("None", ItemGroupVfxType::None).Value("Spot", ItemGroupVfxType::Spot);
    r.Value("Switch", ItemGroupVfxType::Switch).Value("Get", ItemGroupVfxType::Get);
}

}  // namespace Modules::UiKit::Builder
