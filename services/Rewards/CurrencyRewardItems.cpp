/*
 * Gives the two currency prizes their icons, names and payout. Both pay through the same EarnMoney
 * call of the currency service and differ there only in the labels passed, so the service must be
 * available from ServicesHub before TryGive runs. The amount comes from the shared base class.
 */
#include "services/Rewards/CurrencyRewardItems.h"

#include "engine/content/ContentManager.h"
#include "engine/render/Sprite.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Hub/ServicesHub.h"
#include "services/Rewards/RewardedVideoRewards.h"

namespace Sprocklet::Data::Shop::RewardItem {

ENGINE_REGISTER_TYPE(CoinsRewardItem) {
    r.Name("Sprocklet.Data.Shop.RewardItem.CoinsRewardItem").Interface<IRewardItem>();
    // Both constructors are registered because the base offers both: the default one leaves the
    // amount at 0, the other sets it.
    r.Constructor<>().Constructor<int>();
    r.Field("rewardAmount", &CoinsRewardItem::rewardAmount);
}

ENGINE_REGISTER_TYPE(TicketsRewardItem) {
    r.Name("Sprocklet.Data.Shop.RewardItem.TicketsRewardItem").Interface<IRewardItem>();
    r.Constructor<>().Constructor<int>();
    r.Field("rewardAmount", &TicketsRewardItem::rewardAmount);
}

std::shared_ptr<engine::render::Sprite> CoinsRewardItem::GetIcon() const {
    return engine::content::ContentManager::Load<engine::render::Sprite>("Textures/Common/icon_coin");
}

std::string CoinsRewardItem::GetRewardName() const {
    return Vexo::Services::RewardedVideoRewards::GetWithCoinsCount(rewardAmount);
}

bool CoinsRewardItem::TryGive() {
    // The amount goes on without a check, and true is returned whatever the service does with it.
    Vexo::Services::ServicesHub::Instance().CurrencyService()->EarnMoney(rewardAmount, "single_chest", "coins_chest");
    return true;
}

std::shared_ptr<engine::render::Sprite> TicketsRewardItem::GetIcon() const {
    return engine::content::ContentManager::Load<engine::render::Sprite>("Textures/Common/Common_Tickets");
}

std::string TicketsRewardItem::GetRewardName() const {
    return Vexo::Services::RewardedVideoRewards::GetWithTicketsCount(rewardAmount);
}

bool TicketsRewardItem::TryGive() {
    // Tickets have no balance of their own here; only the labels "ticket" set this apart from a
    // coin prize.
    Vexo::Services::ServicesHub::Instance().CurrencyService()->EarnMoney(rewardAmount, "ticket", "ticket");
    return true;
}

}  // namespace Sprocklet::Data::Shop::RewardItem
