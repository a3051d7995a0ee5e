/*
 * Shows the screen "Roulette" alone, in a state that can be repeated. On the first frame it starts
 * the services that are needed, fetches the UI root they bring up, seeds the wheel, tops up the
 * player's coins and then asks the root for the screen. The services share one queue, which must
 * be applied before the root is read. Two event subscriptions write to the log what opens and how
 * a screen hides, and nothing is handed back to a caller.
 */
#include "showcase/meta/RouletteShowcase.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "meta/Roulette/CustomRouletteSettings.h"
#include "meta/Roulette/RouletteService.h"
#include "services/Hub/ServicesHub.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;

// A clone is made from these fields, so a new authored field has to be listed here too or the
// clone keeps its default. `queue` is left out because it is built on the first frame.
ENGINE_REGISTER_TYPE(RouletteShowcase) {
    using C = RouletteShowcase;
    r.Name("Sprocklet.Meta.Dev.RouletteShowcase").Base<engine::scene::Component>();
    r.Field("uiRootBlueprint", &C::uiRootBlueprint)
        .Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("contentDatabase", &C::contentDatabase)
        .Field("rewardsPool", &C::rewardsPool)
        .Field("wheel", &C::wheel)
        .Field("wheelSeed", &C::wheelSeed)
        .Field("money", &C::money);
}

void RouletteShowcase::StartServices() {
    using Modules::General::InitializationQueue::InitializationQueue;
    // Created directly and not through the queue, so an ad manager exists before any queued
    // service starts. One that is already registered is kept.
    if (!Services::AdvertisingManager())
        Services::CreateService<Modules::General::Abstraction::IAdvertisingManager,
                                Modules::UiKit::Dev::ShowcaseAdvertisingManager>(
            std::make_shared<Modules::UiKit::Dev::ShowcaseAdvertisingManager>())
            .AsSingleton();
    queue = std::make_shared<InitializationQueue>();
    // The currencies mirror the money into the statistics.
    if (!Services::StatisticsManager()) queue->AddService<Modules::General::StatisticsManager>();
    if (contentDatabase) queue->AddService<CustomContentDatabase>(contentDatabase);
    if (rewardsPool) queue->AddService<CustomRewardsPool>(rewardsPool);
    if (soundManagerBlueprint && !Services::SoundManager())
        queue->AddService<Modules::Sound::SoundManager>(soundManagerBlueprint);
    // A running UI root is reused and the blueprint is then ignored. With neither, `Instance()`
    // stays null and OnFirstFrame stops with an error.
    if (uiRootBlueprint && !Modules::UiKit::UiManager::Instance())
        queue->AddService<Modules::UiKit::UiManager>(uiRootBlueprint);
    // Set before Apply so that failures during the start are reported. The handler just logs,
    // which is why OnFirstFrame still checks the root itself.
    queue->SetOnError([](const engine::ObjectPtr& service, auto) {
        engine::Log::Error("Roulette showcase: a service failed to start: " + service.Type().FullName());
    });
    queue->Apply();
}

void RouletteShowcase::OnFirstFrame() {
    StartServices();
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Roulette showcase: no UI root is running; the roulette is not shown.");
        return;
    }
    Modules::UiKit::AddRewardScreenTemplates(*root);
    // Seeding comes before Show, so the same `wheelSeed` gives the same draws from the first spin
    // on.
    if (wheel) wheel->SeedRandomizer(wheelSeed);
    auto& hub = Vexo::Services::ServicesHub::Instance();
    auto currency = hub.CurrencyService();
    // Tops up and never takes away: with `money` at 500, a player holding 120 earns 380, and one
    // holding 700 keeps 700.
    if (money > currency->GetMoney()) currency->EarnMoney(money - currency->GetMoney(), "showcase", "showcase");

    const auto owner = GetOwner();
    using Modules::Trellon::Ioc::EventDispatcher;
    // Both subscriptions are made before Show, so events raised while the screen opens are logged
    // as well.
    EventDispatcher::Subscribe<Modules::UiKit::PopupShowStarted>(owner, [](const Modules::UiKit::PopupShowStarted& e) {
        engine::Log::Info("Showcase: '" + e.Definition.Id() + "' opens with '" + e.ShowReason + "'.");
    });
    // The handler keeps its own copy of `currency`, as the local is gone by the time a screen
    // hides. Spins and coins are read at that moment, not now.
    EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
        owner, [currency](const Modules::UiKit::ScreenHideStarted& e) {
            engine::Log::Info("Showcase: '" + e.Definition.Id() + "' hides with '" + e.Result + "' after " +
                              std::to_string(Modules::UiKit::RouletteService::SpinsCount()) + " spins at " +
                              std::to_string(currency->GetMoney()) + " coins.");
        });
    auto settings = std::make_shared<CustomRouletteSettings>(nullptr, hub.PlayerDataService()->IsFirstRouletteSpin());
    root->Show(Modules::UiKit::UiScreenType::Roulette, "showcase", settings, nullptr);
    engine::Log::Info("Showcase: showing 'Roulette'.");
}

}  // namespace Sprocklet::Meta::Dev
