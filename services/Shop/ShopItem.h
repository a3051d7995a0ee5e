#pragma once
// One entry of the shop's catalogue: a skin, whether the player owns it, whether it is new since
// the unlock, and when it was unlocked (game time).
#include <memory>
#include <string>

#include "services/Inventory/InventoryItem.h"

namespace Vexo::Services {

class ShopItem {
public:
    explicit ShopItem(std::shared_ptr<Vexo::Services::InventoryItem> inventoryItem)
        : InventoryItem(std::move(inventoryItem)) {}

    // Neither owned nor premium.
    bool IsUnknown() const { return !IsUnlocked && !IsPremium; }
    // "{item} Unlocked: {flag} New: {flag}".
    std::string ToString() const;

    std::shared_ptr<Vexo::Services::InventoryItem> InventoryItem;
    bool IsUnlocked = false;
    bool IsNew = false;
    bool IsPremium = false;
    float UnlockedAt = 0.f;
};

}  // namespace Vexo::Services
