/*
 * Supplies a chest room with its prizes, its reward list and the callbacks that read or change the
 * player's balance. Prize data comes from the chests service, while the callbacks work through the
 * currency service and the shared chest helpers. The callbacks capture a service pointer or
 * nothing, never this object, so they remain usable after the settings are gone.
 */
#include "meta/Chests/CustomChestRoomSettings.h"

#include "engine/core/base/Log.h"
#include "meta/Chests/ChestRewardLists.h"
#include "meta/Chests/ChestSettingsSupport.h"
#include "services/Chests/IChestsService.h"
#include "services/Chests/NineChests.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Meta {

namespace Support = ChestSettingsSupport;
using Modules::UiKit::Rewards::RewardType;

CustomChestRoomSettings::CustomChestRoomSettings(std::shared_ptr<Vexo::Services::IChestsService> chests,
                                                 std::shared_ptr<Vexo::Services::ICurrencyService> currency)
    : currencyService(std::move(currency)), chestsService(std::move(chests)) {
    // Tests the member, because the parameter was moved from in the initializer list and is now
    // null.
    if (chestsService)
        bestPrizeOpenIndex = chestsService->NineChests().BestPrizeOpenIndex();
    else
        engine::Log::Error("Chest-room settings: no chests service; no coin prizes, the best prize comes first.");
}

std::vector<CustomChestRoomSettings::RewardPtr> CustomChestRoomSettings::CurrencyRewards() {
    std::vector<RewardPtr> rewards;
    if (!chestsService) return rewards;
    // Null items are skipped, so the result can hold fewer than CurrencyPrizesCount rewards.
    for (const auto& item : chestsService->NineChests().GetCommonItems(CurrencyPrizesCount))
        if (item) rewards.push_back(Support::CoinReward(item->RewardAmount()));
    return rewards;
}

std::vector<std::string> CustomChestRoomSettings::RewardsPoolLists() {
    // Each call moves the stored rotation on, so asking twice in one visit would use up two turns.
    return {ChestRewardLists::Next(*Vexo::Services::ServicesHub::Instance().PlayerDataService())};
}

std::function<CustomChestRoomSettings::RewardPtr()> CustomChestRoomSettings::GetCurrencyForBestReward() {
    // The amount is read when the function is called, not when it is handed out.
    return [] { return Support::CoinReward(Support::ShopPremiumReward()); };
}

std::function<int()> CustomChestRoomSettings::GetMoney() {
    return [currency = currencyService] { return currency ? currency->GetMoney() : 0; };
}

std::function<int()> CustomChestRoomSettings::GetKeys() {
    return [currency = currencyService] { return currency ? currency->GetKeys() : 0; };
}

std::function<void(int)> CustomChestRoomSettings::AddKeys() {
    return [currency = currencyService](int amount) {
        if (currency) currency->EarnKeys(amount);
    };
}

std::function<void(const CustomChestRoomSettings::RewardPtr&)> CustomChestRoomSettings::OnClaimedCallback() {
    return [currency = currencyService](const RewardPtr& reward) {
        if (!reward) return;
        // Currency adds its amount to the player's money; every other type is claimed as content
        // by its id. A null reward changes nothing.
        if (reward->Type == RewardType::Currency) {
            if (currency) currency->EarnMoney(reward->Amount, MoneyCategory, MoneyItemId);
        } else {
            Support::ClaimContent(reward->Id, SkinReason);
        }
    };
}

std::function<void()> CustomChestRoomSettings::OnScreenHide() {
    return [] { Support::ClearCachedRewards(); };
}

}  // namespace Sprocklet::Meta
