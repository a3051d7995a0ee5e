/*
 * Shows the three-item shop or the power meter with the player state those screens read. The first
 * frame runs in a fixed order: services, localization, coins and skin, then the UI root with its
 * fade and templates, and last the screen itself. The services come from the shared showcase
 * start, to which this component adds the content database and the rewards pool. A subscription to
 * screen hides counts them in `hides` until the component is destroyed.
 */
#include "showcase/screens/Flow/MetaScreensShowcase.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Flow/MetaScreenTemplates.h"
#include "screens/PowerMeter/MyPowerMeterSettings.h"
#include "screens/ThreeItemShop/MyThreeItemsShopScreenSettings.h"
#include "services/Hub/ServicesHub.h"
#include "showcase/meta/ShowcaseServices.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"
#include "util/Localization/LocalizationAdapter.h"

// The game's localization as the composition root offers it.
class MetaShowcaseLocalization : public Assets::Scripts::Services::Localization::LocalizationAdapter<
                                     Modules::General::Abstraction::ILocalizationManager> {
public:
    MetaShowcaseLocalization() : LocalizationAdapter(nullptr) {}
};

ENGINE_REGISTER_TYPE_INLINE(MetaShowcaseLocalization) {
    r.Name("MetaShowcaseLocalization").Interface<Modules::General::Abstraction::ILocalizationManager>();
}

// Authored fields only: `hides`, `queue` and `hideToken` belong to a single run and are not
// registered.
ENGINE_REGISTER_TYPE(MetaScreensShowcase) {
    using C = MetaScreensShowcase;
    r.Name("MetaScreensShowcase").Base<engine::scene::Component>().Constructor<>();
    r.Field("uiRootBlueprint", &C::uiRootBlueprint)
        .Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("item", &C::item)
        .Field("money", &C::money)
        .Field("plumberSkin", &C::plumberSkin);
}

void MetaScreensShowcase::OnDestroy() {
    // The token is empty when OnFirstFrame returned early for want of a UI root, so there is
    // nothing to unsubscribe then.
    if (hideToken) Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(hideToken);
}

void MetaScreensShowcase::OnFirstFrame() {
    using engine::content::ContentManager;
    using Modules::General::Services;
    queue = Sprocklet::Meta::Dev::StartShowcaseServices(
        uiRootBlueprint, soundManagerBlueprint, [](Sprocklet::Meta::Dev::ShowcaseQueue& more) {
            // The asset is loaded only if no content database is registered. If the load yields
            // null, nothing is queued and the start goes on without it; the rewards pool below
            // follows the same pattern.
            if (!Services::GetService<Modules::UiKit::IContentDatabase>())
                if (auto database =
                        ContentManager::Load<Sprocklet::Meta::CustomContentDatabase>("Data/Meta/Data_ContentDatabase"))
                    more.AddService<Sprocklet::Meta::CustomContentDatabase>(database);
            if (!Modules::UiKit::Rewards::RewardsPool::Service())
                if (auto pool = ContentManager::Load<Sprocklet::Meta::CustomRewardsPool>("Data/Meta/Data_RewardsPool"))
                    more.AddService<Sprocklet::Meta::CustomRewardsPool>(pool);
        });
    if (!Services::GetService<Modules::General::Abstraction::ILocalizationManager>())
        Services::CreateService<Modules::General::Abstraction::ILocalizationManager, MetaShowcaseLocalization>(
            std::make_shared<MetaShowcaseLocalization>())
            .AsSingleton();
    auto& hub = Vexo::Services::ServicesHub::Instance();
    auto currency = hub.CurrencyService();
    // Raises the balance to at least `money`: from 200 with the default 500, 300 is earned, while
    // a player at 800 stays at 800.
    if (currency->GetMoney() < money) currency->EarnMoney(money - currency->GetMoney(), "showcase", "showcase");
    hub.PlayerDataService()->Skins().SetPlumberSkin(plumberSkin);

    // The counter gets the real balance and not `money`, since the player may already have had
    // more, as with 800 against 500.
    auto* root = Sprocklet::Meta::Dev::ShowcaseRoot(item, currency->GetMoney());
    if (!root) return;
    CustomFade::Attach(root->GetTransform());
    // Templates must be added before Show, which asks for the screen by name.
    if (auto* screens = root->ScreenManager()) MetaScreenTemplates::Add(*screens);

    // The handler holds a Ref instead of a bare `this` and tests it, so an event that comes after
    // the component is gone does not touch it.
    engine::Ref<MetaScreensShowcase> self(this);
    hideToken = Modules::Trellon::Ioc::EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
        GetOwner(), [self](const Modules::UiKit::ScreenHideStarted& e) {
            if (!self) return;
            ++self->hides;
            engine::Log::Info("Showcase: '" + e.Definition.Id() + "' hides with '" + e.Result + "'.");
        });
    std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings;
    // Settings must match the screen named by `item`. Every name but "PowerMeter" gets the shop's
    // settings, so a third screen needs its own branch here.
    if (item == "PowerMeter")
        settings = std::make_shared<MyPowerMeterSettings>();
    else
        settings = std::make_shared<MyThreeItemsShopScreenSettings>();
    root->Show(item, "showcase", settings, nullptr);
    engine::Log::Info("Showcase: showing '" + item + "'.");
}
