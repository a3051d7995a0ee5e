/*
 * Small helpers that join chest prizes to the shop data, the rewards pool and the player's skins.
 * Shop values are fetched afresh on each call and fall back to zero or no icon, while content
 * claims go to the pool first and the player data second.
 */
#include "meta/Chests/ChestSettingsSupport.h"

#include "engine/core/base/Log.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Player/Skins.h"
#include "services/Shop/ShopData.h"

namespace Sprocklet::Meta::ChestSettingsSupport {

namespace {
std::shared_ptr<Vexo::Services::ShopData> Shop() {
    auto hub = Sprocklet::Data::DataHub::Instance();
    auto shop = hub ? hub->Shop<Vexo::Services::ShopData>() : nullptr;
    if (!shop) engine::Log::Error("Chest settings: no shop data; coin prizes are 0 and have no icon.");
    return shop;
}
}  // namespace

std::shared_ptr<Modules::UiKit::Rewards::Reward> CoinReward(int amount) {
    auto shop = Shop();
    // The reward is created even without shop data, so callers get a reward with a null icon and
    // not a null reward.
    return Modules::UiKit::Rewards::Reward::CreateCurrencyReward(amount, shop ? shop->CoinsIcon() : nullptr);
}

int ShopAdReward() {
    auto shop = Shop();
    return shop ? shop->AdReward() : 0;
}

int ShopPremiumReward() {
    auto shop = Shop();
    return shop ? shop->ShopPremiumReward() : 0;
}

void ClaimContent(const std::string& id, const std::string& reason) {
    if (auto pool = Modules::UiKit::Rewards::RewardsPool::Service())
        pool->MarkAsReceived(id);
    else
        engine::Log::Error("Chest settings: no rewards pool to mark '" + id + "' received.");
    // Runs even when no pool was found, so the player still wears the prize. The player data
    // service must exist here.
    Vexo::Services::ServicesHub::Instance().PlayerDataService()->Skins().SetSkinByRewardId(id, reason);
}

void ClearCachedRewards() {
    // Clearing the cache belongs to the derived pool, so a pool of another type fails the cast and
    // is only logged.
    if (auto pool = std::dynamic_pointer_cast<CustomRewardsPool>(Modules::UiKit::Rewards::RewardsPool::Service()))
        pool->ClearCachedRewards();
    else
        engine::Log::Error("Chest settings: the rewards pool is not the game's; no cached draws are released.");
}

}  // namespace Sprocklet::Meta::ChestSettingsSupport
