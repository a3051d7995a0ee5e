/*
 * Replaces the ShowItem step of the reward screens showcase, so the inherited first frame starts
 * the shared services and then comes here. ShowItem puts the content services in place, marks the
 * authored ids as received and only then opens the gallery, which can so draw the right tabs from
 * the start. The gallery's callbacks work on counters inherited from the base: money, coinsPaid
 * and popupCloses.
 */
#include "showcase/meta/GalleryShowcase.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Gallery/GalleryScreenBase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;

// Lists only the fields this class adds; the blueprints and the money are registered by the base.
ENGINE_REGISTER_TYPE(GalleryShowcase) {
    using C = GalleryShowcase;
    r.Name("Sprocklet.Meta.Dev.GalleryShowcase").Base<RewardScreensShowcase>();
    r.Field("received", &C::received)
        .Field("videoReward", &C::videoReward)
        .Field("rowsCount", &C::rowsCount)
        .Field("scrollDirection", &C::scrollDirection);
}

// The base has already started its queue by now, so the two services are registered directly as
// singletons. The database comes before the pool.
void GalleryShowcase::StartContent() {
    using engine::content::ContentManager;
    if (!Services::GetService<Modules::UiKit::IContentDatabase>())
        if (auto database = ContentManager::Load<CustomContentDatabase>("Data/Meta/Data_ContentDatabase"))
            Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, CustomContentDatabase>(database);
    auto pool = Modules::UiKit::Rewards::RewardsPool::Service();
    // A pool that is already running is used as it is, along with whatever it has marked as
    // received.
    if (!pool) {
        auto shipped = ContentManager::Load<CustomRewardsPool>("Data/Meta/Data_RewardsPool");
        // Without a pool there is nothing to mark, so this step ends early; ShowItem still goes on
        // to the UI root.
        if (!shipped) {
            engine::Log::Error("Showcase: the shipped rewards pool does not load.");
            return;
        }
        Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, CustomRewardsPool>(shipped);
        pool = shipped;
    }
    for (const auto& id : received)
        if (!pool->IsReceived(id)) pool->MarkAsReceived(id);
}

void GalleryShowcase::ShowItem() {
    StartContent();
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Showcase: no UI root is running; the gallery is not shown.");
        return;
    }
    // The templates are added before Show asks for the screen by its name.
    Modules::UiKit::AddRewardScreenTemplates(*root);
    auto settings = std::make_shared<Modules::UiKit::GallerySettings>();
    engine::Ref<GalleryShowcase> self(this);
    settings->reward = videoReward;
    settings->rowsCount = rowsCount;
    settings->scrollDirection = scrollDirection;
    // Read live through the Ref; once the component is gone the balance reads 0.
    settings->getCurrency = [self] { return self ? self->money : 0; };
    settings->spendMoney = [self](int amount, const std::string& id) {
        if (!self) return;
        // Taken off before the log is written, so the log shows what remains: 300 coins less a
        // price of 100 logs 200.
        self->money -= amount;
        engine::Log::Info("Showcase: bought '" + id + "' for " + std::to_string(amount) + "; " +
                          std::to_string(self->money) + " coins left.");
    };
    settings->addCurrency = [self](int amount, const std::string& category, const std::string&) {
        if (!self) return;
        // Both sums grow here, but a purchase lowers only money, so coinsPaid stays the total paid
        // by the screen.
        self->money += amount;
        self->coinsPaid += amount;
        engine::Log::Info("Showcase: paid " + std::to_string(amount) + " coins for '" + category + "'.");
    };
    settings->onItemSelected = [](const std::string& tab, const Modules::UiKit::IGallerySettings::RewardPtr& reward) {
        engine::Log::Info("Showcase: selected '" + (reward ? reward->Id : std::string("none")) + "' in '" + tab + "'.");
    };
    settings->onItemOpened = [self](const std::string& tab, const Modules::UiKit::IGallerySettings::RewardPtr& reward) {
        // Opened items are counted in the popupCloses counter of the base. Only the count needs
        // the component; the log line is written either way.
        if (self) ++self->popupCloses;
        engine::Log::Info("Showcase: opened '" + (reward ? reward->Id : std::string("none")) + "' in '" + tab + "'.");
    };
    // The screen is fixed here, so the inherited item field has no effect on the gallery.
    root->Show(Modules::UiKit::UiScreenType::Collections, "gallery", settings, nullptr);
    // The game's own screen connects the purchase while it is shown; the kit screen leaves it to the host.
    if (auto* screen = root->ScreenManager()->GetActiveScreen<Modules::UiKit::GalleryScreenBase>())
        if (auto* buy = screen->randomRewardButton.Get()) {
            // The screen can be looked up only after Show has made it active. The listener holds
            // it by Ref, so a click that comes after the screen is gone does nothing.
            engine::Ref<Modules::UiKit::GalleryScreenBase> shown(screen);
            buy->onClick.AddListener(GetOwner(), [shown] {
                if (shown) shown->OnRandomRewardButtonClick();
            });
        }
    engine::Log::Info("Showcase: showing 'Collections'.");
}

}  // namespace Sprocklet::Meta::Dev
