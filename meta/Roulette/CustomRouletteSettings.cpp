/*
 * Supplies the roulette screen with its sectors, their rewards and the way a win is paid. Services
 * and data are gathered once at construction, from the hubs or from the caller. The getters hand
 * out callbacks that capture copies and shared pointers instead of `this`, so a callback stays
 * callable after the settings object is gone. A win ends in Claim, which treats content and coins
 * differently and then clears the player's first-spin flag.
 */
#include "meta/Roulette/CustomRouletteSettings.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "meta/Rewards/RewardsPool.h"
#include "services/Data/Roulette/RouletteData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopData.h"

namespace Sprocklet::Meta {

using Modules::UiKit::RouletteRewardContainer;
using Modules::UiKit::RouletteSectors;
using Modules::UiKit::Rewards::Reward;
using Modules::UiKit::Rewards::RewardType;

CustomRouletteSettings::Dependencies CustomRouletteSettings::FromHubs() {
    Dependencies d;
    auto& hub = Vexo::Services::ServicesHub::Instance();
    d.currency = hub.CurrencyService();
    d.playerData = hub.PlayerDataService();
    // The level service is looked up when the lobby check runs, not when the dependencies are
    // gathered, so a service registered in between is still found.
    d.checkLobby = [] {
        // Without the level runtime (a showcase) there is no lobby to rebuild; the claim still pays.
        auto level = Modules::Trellon::Ioc::GetService<Vexo::Services::ILevelService>(
            Vexo::Services::ServicesHub::Instance().Container());
        if (level)
            level->CheckLobby();
        else
            engine::Log::Warning("The roulette finds no level service; the lobby is not rebuilt.");
    };
    // Without a data hub both the roulette data and the coin icon stay null; the constructor logs
    // the missing roulette data.
    if (auto data = Sprocklet::Data::DataHub::Instance()) {
        d.roulette = data->Roulette();
        if (auto shop = data->Shop<Vexo::Services::ShopData>()) d.coinIcon = shop->CoinsIcon();
    }
    return d;
}

CustomRouletteSettings::CustomRouletteSettings(Modules::UiKit::FlowKit::ISequencer*, bool isFirstRouletteAppear)
    : CustomRouletteSettings(isFirstRouletteAppear, FromHubs()) {}

CustomRouletteSettings::CustomRouletteSettings(bool isFirstRouletteAppear, Dependencies deps)
    : isFirstSpin(isFirstRouletteAppear), dependencies(std::move(deps)) {
    // Reads the member, because `deps` has already been moved from by the time the body runs.
    if (dependencies.roulette)
        coinRewards = dependencies.roulette->CoinRewards();
    else
        engine::Log::Error("The roulette settings find no roulette data; sectors pay no content and no coins.");
}

RouletteSectors CustomRouletteSettings::RouletteRewardContainers() const {
    RouletteSectors sectors;
    // Each sector gets its own container, since the screen sets rewards and active flags per
    // sector; one shared container would make them all change together.
    for (int i = 0; i < SectorsCount; ++i) sectors.push_back(std::make_shared<RouletteRewardContainer>(1));
    return sectors;
}

std::function<std::vector<std::string>(int)> CustomRouletteSettings::GetRewardPoolListsSlot() const {
    auto roulette = dependencies.roulette;
    return [roulette](int k) { return roulette ? roulette->GetRewardsType(k) : std::vector<std::string>{}; };
}

// With values {50, 100, 200}, index 1 gives 100 and index 5 logs an error and gives 200. A
// negative index also takes the last value, and an empty list gives 0.
int CustomRouletteSettings::CoinRewardFor(const std::vector<int>& coinRewards, int index) {
    if (index >= 0 && index < static_cast<int>(coinRewards.size())) return coinRewards[static_cast<std::size_t>(index)];
    // A content sector that falls back to coins reads past the four coin sectors.
    engine::Log::Error("The roulette data has " + std::to_string(coinRewards.size()) + " coin values; sector " +
                       std::to_string(index) + " takes " + (coinRewards.empty() ? "0." : "the last one."));
    return coinRewards.empty() ? 0 : coinRewards.back();
}

std::function<CustomRouletteSettings::RewardPtr(int)> CustomRouletteSettings::GetRewardForSlot() const {
    // The coin values are copied into the callback. The same icon serves as the inactive one, so a
    // coin sector looks alike in both states.
    return [coins = coinRewards, icon = dependencies.coinIcon](int i) {
        auto reward = Reward::CreateCurrencyReward(CoinRewardFor(coins, i), icon);
        reward->InactiveIcon = icon;
        return reward;
    };
}

std::function<int()> CustomRouletteSettings::GetCurrency() const {
    auto currency = dependencies.currency;
    // The balance is read at each call, so asking again after a claim gives the new total.
    return [currency] { return currency ? currency->GetMoney() : 0; };
}

std::function<void(const CustomRouletteSettings::RewardPtr&)> CustomRouletteSettings::OnRewardClaimed() const {
    // The first-spin flag is copied when the callback is requested; the member itself is never
    // changed by a claim.
    return [deps = dependencies, first = isFirstSpin](const RewardPtr& reward) { Claim(deps, first, reward); };
}

void CustomRouletteSettings::Claim(const Dependencies& dependencies, bool isFirstSpin, const RewardPtr& reward) {
    if (!reward) return;
    if (reward->Type == RewardType::Content) {
        // RouletteScreen::ApplyRewards has already marked the same id when the wheel stopped, so
        // the pool receives it twice for one content win.
        if (auto pool = Modules::UiKit::Rewards::RewardsPool::Service()) pool->MarkAsReceived(reward->Id);
        if (dependencies.playerData) dependencies.playerData->Skins().SetSkinByRewardId(reward->Id, ClaimReason);
        // The lobby check comes after the skin is set, so that a rebuild can pick up the new one.
        if (dependencies.checkLobby) dependencies.checkLobby();
    } else if (dependencies.currency) {
        dependencies.currency->EarnMoney(reward->Amount, ClaimReason, ClaimReason);
    } else {
        engine::Log::Error("The roulette settings find no currency service; " + std::to_string(reward->Amount) +
                           " coins are not paid.");
    }
    // Runs for content and coins alike, but a null reward has returned earlier and leaves the flag
    // as it was.
    if (isFirstSpin && dependencies.playerData) dependencies.playerData->SetIsFirstRouletteSpin(false);
}

std::function<void()> CustomRouletteSettings::OnScreenHide() const {
    return [] {
        // The cache belongs to the game's own pool type. With another pool, or none, the cast
        // gives null and hiding does nothing.
        if (auto pool = std::dynamic_pointer_cast<CustomRewardsPool>(Modules::UiKit::Rewards::RewardsPool::Service()))
            pool->ClearCachedRewards();
    };
}

std::function<std::vector<int>(const std::vector<CustomRouletteSettings::RewardPtr>&)>
CustomRouletteSettings::GetRewardOrder() const {
    return [](const std::vector<RewardPtr>&) -> std::vector<int> {
        // Throws only when the returned callback is invoked, not when it is fetched.
        // RouletteScreen fetches it only if IsRewardOrderReserved is true, which it is not here.
        throw engine::NotImplementedException("The game's roulette never reserves the order of wins");
    };
}

// Gives the position of the first content reward, skipping null entries, or -1 if there is none.
int CustomRouletteSettings::GetFirstRewardIndex(const std::vector<RewardPtr>& rewards) {
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i] && rewards[i]->Type == RewardType::Content) return static_cast<int>(i);
    return -1;
}

}  // namespace Sprocklet::Meta
