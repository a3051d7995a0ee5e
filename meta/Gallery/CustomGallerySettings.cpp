/*
 * Supplies the gallery with its money and item callbacks, bound to the rewards pool, the shop and
 * the currency service. The short constructor looks these up and delegates to the long one, which
 * takes them as arguments, marks the initially opened rewards and builds the stored callbacks.
 * Where a service is absent, its callbacks do nothing and the balance reads 0.
 */
#include "meta/Gallery/CustomGallerySettings.h"

#include "engine/core/base/Log.h"
#include "meta/Rewards/RewardsPool.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopData.h"

namespace Sprocklet::Meta {

using Modules::UiKit::FlowKit::ISequencer;

namespace {
// A missing hub and missing shop data both end as null here, with one logged error and a reward of
// 0. It runs once for each object built by the short constructor, so a changed reward is seen only
// by the next settings object.
int HubAdReward() {
    auto hub = Sprocklet::Data::DataHub::Instance();
    auto shopData = hub ? hub->Shop<Vexo::Services::ShopData>() : nullptr;
    if (!shopData) {
        engine::Log::Error("The gallery settings find no shop data; a video gives no coins.");
        return 0;
    }
    return shopData->AdReward();
}
}  // namespace

CustomGallerySettings::CustomGallerySettings(std::shared_ptr<ISequencer> sequencer)
    : CustomGallerySettings(std::move(sequencer), Modules::UiKit::Rewards::RewardsPool::Service(),
                            Vexo::Services::ServicesHub::Instance().ShopService(),
                            Vexo::Services::ServicesHub::Instance().CurrencyService(), HubAdReward()) {}

CustomGallerySettings::CustomGallerySettings(std::shared_ptr<ISequencer> sequencer, std::shared_ptr<IRewardsPool> pool,
                                             std::shared_ptr<Vexo::Services::IShopService> shop,
                                             std::shared_ptr<Vexo::Services::ICurrencyService> currency, int adReward)
    : pool(std::move(pool)), shop(std::move(shop)), reward(adReward) {
    // Every entry into the gallery builds these settings, so the initially opened ids are marked again.
    if (this->pool)
        for (const auto& id : this->pool->InitiallyOpenedRewardsIds()) this->pool->MarkAsReceived(id);
    else
        engine::Log::Error("The gallery settings find no rewards pool.");
    if (!currency) engine::Log::Error("The gallery settings find no currency service; the balance reads 0.");
    // The lambdas capture the service pointer itself and not this object, so the copies handed out
    // by the getters stay usable after the settings are destroyed.
    addCurrency = [currency](int amount, const std::string& category, const std::string& itemId) {
        if (currency) currency->EarnMoney(amount, category, itemId);
    };
    spendMoney = [currency](int amount, const std::string& itemId) {
        if (currency) currency->SpendMoney(amount, itemId);
    };
    getCurrency = [currency] { return currency ? currency->GetMoney() : 0; };
    // Held weakly: the flow owns its states' settings.
    std::weak_ptr<ISequencer> weak = sequencer;
    // Once the sequencer is gone the lock gives null and the click does nothing.
    CloseButtonOnCLick = [weak] {
        if (auto s = weak.lock()) s->ExecuteTransition("to_main");
    };
}

CustomGallerySettings::ItemCallback CustomGallerySettings::OnItemOpened() const {
    // The pool pointer is copied into the callback, which therefore does not depend on this object
    // either. The first argument is unused, and a null item is passed over.
    return [pool = pool](const std::string&, const RewardPtr& item) {
        if (pool && item) pool->MarkAsReceived(item->Id);
    };
}

CustomGallerySettings::ItemCallback CustomGallerySettings::OnItemSelected() const {
    return [shop = shop](const std::string&, const RewardPtr& item) {
        if (shop && item) shop->TrySelectItem(*item);
    };
}

CustomGallerySettings::DataCallback CustomGallerySettings::OnDataPrepared() const {
    // An empty callback rather than a null one: it can be invoked without a check and leaves the
    // tabs as they were prepared.
    return [](std::vector<Modules::UiKit::GalleryTabData>&) {};
}

}  // namespace Sprocklet::Meta
