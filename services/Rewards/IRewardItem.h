#pragma once
// Something the chests can grant: coins, tickets (paid as coins) or one skin.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Inventory/InventoryItem.h"

namespace engine::render {
class Sprite;
}

namespace Sprocklet::Data::Shop::RewardItem {

class IRewardItem {
public:
    virtual ~IRewardItem() = default;
    virtual int RewardAmount() const = 0;
    virtual std::shared_ptr<engine::render::Sprite> GetIcon() const = 0;
    // The skin as a new, not taken inventory item; null for currency prizes.
    virtual std::shared_ptr<Vexo::Services::InventoryItem> CreateInventoryItem() const = 0;
    virtual std::string GetRewardName() const = 0;
    // Grants the prize; whether it was given.
    virtual bool TryGive() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRewardItem) {
    r.Name("Sprocklet.Data.Shop.RewardItem.IRewardItem").AsInterface();
}

}  // namespace Sprocklet::Data::Shop::RewardItem
