/*
 * Answers what the player has received and pays out rewards, by way of services looked up anew on
 * each call. Nothing is cached here, so the answers follow the current state of those services. A
 * missing service leads to a fallback value or a logged error instead of an exception.
 */
#include "screens/ThreeItemShop/MetaRewardLists.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "meta/Chests/ChestSettingsSupport.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/RewardsPool.h"
#include "services/DataHub/DataHub.h"
#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopData.h"

namespace MetaRewardLists {

bool IsAllContentReceived() {
    auto database = std::dynamic_pointer_cast<Sprocklet::Meta::CustomContentDatabase>(
        Modules::General::Services::GetService<Modules::UiKit::IContentDatabase>());
    // The cast also gives null when the registered database is of another type, which counts as
    // not everything received.
    if (!database) return false;
    try {
        return database->IsAllItemsReceived();
    } catch (const engine::Exception& e) {
        engine::Log::Error(std::string("Meta reward lists: the content check failed: ") + e.what());
        return false;
    }
}

bool IsListFullyReceived(const std::string& list) {
    auto pool = Modules::UiKit::Rewards::RewardsPool::Service();
    // Tested first because the pool throws on a list it does not hold.
    if (!pool || !pool->Rewards().ContainsKey(list)) return false;
    // Compares counts, not entries: 4 received out of 5 gives false, 5 out of 5 gives true.
    return pool->GetReceivedRewards({list}).size() == pool->Rewards().Get(list).size();
}

std::shared_ptr<Vexo::Services::ShopData> Shop() {
    auto hub = Sprocklet::Data::DataHub::Instance();
    auto shop = hub ? hub->Shop<Vexo::Services::ShopData>() : nullptr;
    if (!shop) engine::Log::Error("Meta reward lists: no shop data; prices and coin rewards are 0.");
    return shop;
}

std::shared_ptr<Modules::UiKit::Rewards::Reward> CoinReward(int amount) {
    return Sprocklet::Meta::ChestSettingsSupport::CoinReward(amount);
}

void PayReward(const std::shared_ptr<Modules::UiKit::Rewards::Reward>& reward, const std::string& reason) {
    if (!reward) return;
    auto& hub = Vexo::Services::ServicesHub::Instance();
    // Content leaves by the return below, so a reward of any other type is paid as money by its
    // Amount.
    if (reward->Type == Modules::UiKit::Rewards::RewardType::Content) {
        Sprocklet::Meta::ChestSettingsSupport::ClaimContent(reward->Id, reason);
        if (auto events = hub.GameEventService()) events->ShopEvents().SelectItem();
        return;
    }
    if (auto currency = hub.CurrencyService())
        currency->EarnMoney(reward->Amount, reason, reason);
    else
        engine::Log::Error("Meta reward lists: no currency service to pay " + std::to_string(reward->Amount) +
                           " coins.");
}

}  // namespace MetaRewardLists
