/*
 * Names and registers the kinds of skin item; their numbers go into the stored inventory entries,
 * so existing ones must keep their values.
 */
#pragma once
// The kinds of owned skin items.
#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

enum class InventoryItemType { None = 0, Plumber = 1, Connector = 2, Pet = 3 };

ENGINE_REGISTER_TYPE_INLINE(InventoryItemType) {
    using enum InventoryItemType;
    r.Name("Vexo.Services.InventoryItemType");
    r.Value("None", None).Value("Plumber", Plumber).Value("Connector", Connector).Value("Pet", Pet);
}

}  // namespace Vexo::Services
