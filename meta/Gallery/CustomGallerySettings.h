#pragma once
// The game's gallery settings, built by the flow at start-up and on every entry into the gallery: coins
// through the currency service, the video's coins from the shop data, a selected item worn through the
// shop service, and the pool's initially opened items counted as received. Every value and service is
// taken when the object is built.
#include <functional>
#include <memory>

#include "meta/Gallery/GallerySettings.h"
#include "meta/Rewards/IRewardsPool.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Shop/IShopService.h"
#include "ui/FlowKit/ISequencer.h"

namespace Sprocklet::Meta {

class CustomGallerySettings : public Modules::UiKit::IGallerySettings {
public:
    using GalleryScrollDirection = Modules::UiKit::GalleryScrollDirection;
    using IRewardsPool = Modules::UiKit::Rewards::IRewardsPool;

    // The pool of the service registry, the hub's shop and currency services and the shop data's video coins.
    explicit CustomGallerySettings(std::shared_ptr<Modules::UiKit::FlowKit::ISequencer> sequencer);
    CustomGallerySettings(std::shared_ptr<Modules::UiKit::FlowKit::ISequencer> sequencer,
                          std::shared_ptr<IRewardsPool> pool, std::shared_ptr<Vexo::Services::IShopService> shop,
                          std::shared_ptr<Vexo::Services::ICurrencyService> currency, int adReward);

    ItemCallback OnItemOpened() const override;
    ItemCallback OnItemSelected() const override;
    DataCallback OnDataPrepared() const override;
    int Reward() const override { return reward; }
    int RowsCount() const override { return 0; }
    GalleryScrollDirection ScrollDirection() const override { return GalleryScrollDirection::Default; }
    std::string Title() const override { return {}; }
    int SelectedTab() const override { return 0; }
    AdvertisingCallback AdvertisingRewardCallback() const override { return nullptr; }
    AddCurrencyAction AddCurrency() const override { return addCurrency; }
    SpendMoneyAction SpendMoney() const override { return spendMoney; }
    CurrencyGetter GetCurrency() const override { return getCurrency; }

    // Fires "to_main"; the gallery screen itself does not call it.
    std::function<void()> CloseButtonOnCLick;

private:
    std::shared_ptr<IRewardsPool> pool;
    std::shared_ptr<Vexo::Services::IShopService> shop;
    int reward = 0;
    AddCurrencyAction addCurrency;
    SpendMoneyAction spendMoney;
    CurrencyGetter getCurrency;
};

ENGINE_REGISTER_TYPE_INLINE(CustomGallerySettings) {
    r.Name("Sprocklet.Meta.CustomGallerySettings")
        .Interface<Modules::UiKit::IGallerySettings>()
        .Interface<Modules::UiKit::FlowKit::IScreenSettings>();
}

}  // namespace Sprocklet::Meta
