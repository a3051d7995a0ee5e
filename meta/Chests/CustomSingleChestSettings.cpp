/*
 * Gives the single chest its callbacks and draw list on request. The getters' lambdas capture
 * nothing from the settings object, so they still work after it is gone. A claimed prize takes one
 * of two paths: content goes to the shared chest support, and coins go to the currency service.
 */
#include "meta/Chests/CustomSingleChestSettings.h"

#include "engine/core/base/Log.h"
#include "meta/Chests/ChestRewardLists.h"
#include "meta/Chests/ChestSettingsSupport.h"
#include "services/Hub/ServicesHub.h"
#include "services/Rewards/IRewardItem.h"

namespace Sprocklet::Meta {

namespace Support = ChestSettingsSupport;
using Modules::UiKit::Rewards::RewardType;

const std::vector<std::string> CustomSingleChestSettings::rewardLists = ChestRewardLists::DefaultLists();

CustomSingleChestSettings::CustomSingleChestSettings(RewardItemPtr rewardItem) {
    // Without an item the icon and its callback stay empty; claiming a drawn prize uses neither.
    if (!rewardItem) {
        engine::Log::Error("Single-chest settings: no reward item; the chest still draws from the pool.");
        return;
    }
    giftSprite = rewardItem->GetIcon();
    // The captured shared pointer keeps the item alive as long as this callback.
    onRewardItemClaimed = [rewardItem] { rewardItem->TryGive(); };
}

void CustomSingleChestSettings::Claim(const RewardPtr& reward) {
    if (!reward) return;
    if (reward->Type == RewardType::Content) {
        Support::ClaimContent(reward->Id, SkinReason);
        // Returning here keeps a content prize from also earning coins.
        return;
    }
    auto currency = Vexo::Services::ServicesHub::Instance().CurrencyService();
    currency->EarnMoney(reward->Amount, MoneyCategory, "coins_" + std::to_string(reward->Amount));
}

std::function<void(const CustomSingleChestSettings::RewardPtr&)> CustomSingleChestSettings::OnClaimedCallback() {
    return [](const RewardPtr& reward) { Claim(reward); };
}

std::function<void(bool)> CustomSingleChestSettings::OnScreenHide() {
    return [](bool) { Support::ClearCachedRewards(); };
}

std::vector<std::string> CustomSingleChestSettings::RewardPoolLists() {
    return {ChestRewardLists::Next(*Vexo::Services::ServicesHub::Instance().PlayerDataService())};
}

std::function<CustomSingleChestSettings::RewardPtr()> CustomSingleChestSettings::GetCurrencyForReward() {
    // The coin amount is read when the callback runs, not when it is fetched.
    return [] { return Support::CoinReward(Support::ShopAdReward()); };
}

}  // namespace Sprocklet::Meta
