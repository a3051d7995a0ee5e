#pragma once
// Currency prizes of the chests: coins, and tickets, which are paid out as coins.
#include "services/Rewards/IRewardItem.h"

namespace Sprocklet::Data::Shop::RewardItem {

// The amount both currency prizes carry; neither is a skin.
class AmountRewardItem : public IRewardItem {
public:
    AmountRewardItem() = default;
    explicit AmountRewardItem(int rewardAmount) : rewardAmount(rewardAmount) {}

    int RewardAmount() const override { return rewardAmount; }
    std::shared_ptr<Vexo::Services::InventoryItem> CreateInventoryItem() const override { return nullptr; }

    int rewardAmount = 0;
};

class CoinsRewardItem : public AmountRewardItem {
public:
    using AmountRewardItem::AmountRewardItem;
    // "Textures/Common/icon_coin".
    std::shared_ptr<engine::render::Sprite> GetIcon() const override;
    // "coins_" + the amount.
    std::string GetRewardName() const override;
    // Earns the coins with category "single_chest" and item id "coins_chest".
    bool TryGive() override;
};

class TicketsRewardItem : public AmountRewardItem {
public:
    using AmountRewardItem::AmountRewardItem;
    // "Textures/Common/Common_Tickets".
    std::shared_ptr<engine::render::Sprite> GetIcon() const override;
    // "tickets_" + the amount.
    std::string GetRewardName() const override;
    // Earns the amount as coins with category and item id "ticket".
    bool TryGive() override;
};

struct RewardItemExtension {
    static bool IsTicketsReward(const IRewardItem* rewardItem) {
        return dynamic_cast<const TicketsRewardItem*>(rewardItem) != nullptr;
    }
};

ENGINE_DECLARE_TYPE(CoinsRewardItem);
ENGINE_DECLARE_TYPE(TicketsRewardItem);

}  // namespace Sprocklet::Data::Shop::RewardItem
