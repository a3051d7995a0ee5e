#pragma once
// What a slot of the older meta shop awards: a skin unlocked through the shop, or tickets paid as coins.
#include <memory>
#include <string>

#include "services/Currency/ICurrencyService.h"
#include "services/Inventory/InventoryItem.h"

namespace Vexo::Services {

class IShopService;

class IMetaShopReward {
public:
    virtual ~IMetaShopReward() = default;
    virtual bool TryAward() = 0;
    virtual std::string GetRewardName() const = 0;
};

class MetaShopInventoryItemReward final : public IMetaShopReward {
public:
    MetaShopInventoryItemReward(std::shared_ptr<IShopService> shopService, std::shared_ptr<InventoryItem> item);
    // Unlocks and selects the item; whether an entry came back.
    bool TryAward() override;
    // The item's text form (its type name).
    std::string GetRewardName() const override { return item->ToString(); }

private:
    std::shared_ptr<IShopService> shopService;
    std::shared_ptr<InventoryItem> item;
};

class MetaShopTicketsReward final : public IMetaShopReward {
public:
    MetaShopTicketsReward(std::shared_ptr<ICurrencyService> currencyService, int amount)
        : currencyService(std::move(currencyService)), Amount(amount) {}
    // Earns the amount as coins ("meta_shop", "meta_shop").
    bool TryAward() override;
    // "tickets_" + the amount.
    std::string GetRewardName() const override { return "tickets_" + std::to_string(Amount); }

private:
    std::shared_ptr<ICurrencyService> currencyService;

public:
    const int Amount;
};

}  // namespace Vexo::Services
