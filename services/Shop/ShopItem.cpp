/*
 * Renders a catalogue entry as text; an entry without an item gives just the flags, after a
 * leading space.
 */
#include "services/Shop/ShopItem.h"

namespace Vexo::Services {

namespace {
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string ShopItem::ToString() const {
    return (InventoryItem ? InventoryItem->ToString() : std::string()) + " Unlocked: " + BoolText(IsUnlocked) +
           " New: " + BoolText(IsNew);
}

}  // namespace Vexo::Services
