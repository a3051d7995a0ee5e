/*
 * Starts the SDK-level services in one pass. Advertising and player data go into a settings object
 * that is registered globally, the services are queued with their blueprints, and the queue gets
 * its handlers before it is applied. On completion the queue calls back here to offer the
 * builder's progress and then run the caller's continuation. Missing data assets, blueprints or
 * localization are logged and start-up goes on. The two local adapters present the game's
 * localization and the builder service under the interfaces other code looks up.
 */
#include "app/ExternalPluginsServicesInitialization.h"

#include "ads/Manager/AdvertisingManagerQel.h"
#include "ads/Manager/AdvertisingManagerSettings.h"
#include "ads/Manager/InGameAdvertisingData.h"
#include "ads/Manager/NecessaryInfo.h"
#include "ads/Rewarded/RewardedPlacements.h"
#include "audio/Sound/SoundManager.h"
#include "builder/Service/IBuilderService.h"
#include "builder/Session/BuilderService.h"
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/RemoteAvailabilityService.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Scheduling/Scheduler.h"
#include "foundation/State/DataStateService.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "ui/UiKit/Ads/UiAdsController.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "util/Localization/ILocalization.h"
#include "util/Localization/LocalizationAdapter.h"
#include "util/Quindle/StaticContainer.h"

namespace Sprocklet::ExternalPlugins {

namespace Abstraction = Modules::General::Abstraction;
using Modules::General::Services;

namespace {

// The game's localization as the kit's localization manager.
class GameLocalizationAdapter
    : public Assets::Scripts::Services::Localization::LocalizationAdapter<Abstraction::ILocalizationManager> {
public:
    using LocalizationAdapter::LocalizationAdapter;
};

ENGINE_REGISTER_TYPE_INLINE(GameLocalizationAdapter) {
    r.Name("Sprocklet.ExternalPlugins.GameLocalizationAdapter").Interface<Abstraction::ILocalizationManager>();
}

// The builder's progress as the folders below it read it, forwarded to the running builder service
// (the queue registers the service under its own interface only).
class BuilderProgressAdapter : public Modules::UiKit::Builder::IBuilderProgress {
public:
    // The service must not be null, because the forwards below call it unchecked;
    // RegisterBuilderProgress builds no adapter without one. The shared pointer keeps the builder
    // service alive as long as the adapter.
    explicit BuilderProgressAdapter(std::shared_ptr<Modules::UiKit::Builder::IBuilderService> service)
        : service(std::move(service)) {}
    int GetNextUnlockPrice() override { return service->GetNextUnlockPrice(); }
    bool HaveAvailableToUnlock() override { return service->HaveAvailableToUnlock(); }
    bool IsNewObjects() override { return service->IsNewObjects(); }

private:
    std::shared_ptr<Modules::UiKit::Builder::IBuilderService> service;
};

ENGINE_REGISTER_TYPE_INLINE(BuilderProgressAdapter) {
    r.Name("Sprocklet.ExternalPlugins.BuilderProgressAdapter").Interface<Modules::UiKit::Builder::IBuilderProgress>();
}

// Has to run after the queue has finished, since the builder service it looks up is itself one of
// the queued services. Without that service it logs and registers nothing, and the completion
// handler still goes on to start the game.
void RegisterBuilderProgress() {
    auto builder = Services::GetService<Modules::UiKit::Builder::IBuilderService>();
    if (!builder) {
        engine::Log::Error("ExternalPluginsServicesInitialization: no builder service; its progress is not offered");
        return;
    }
    // A progress service that is already registered stays in place, so the adapter never replaces
    // one bound earlier.
    if (!Services::GetService<Modules::UiKit::Builder::IBuilderProgress>())
        Services::CreateServiceSingleton<Modules::UiKit::Builder::IBuilderProgress, BuilderProgressAdapter>(
            std::make_shared<BuilderProgressAdapter>(std::move(builder)));
}

}  // namespace

ENGINE_REGISTER_TYPE(ExternalPluginsServicesInitialization) {
    using C = ExternalPluginsServicesInitialization;
    r.Name("Sprocklet.ExternalPlugins.ExternalPluginsServicesInitialization")
        .Base<engine::scene::Component>()
        .Interface<Sprocklet::Game::IServicesInitialization>()
        .Constructor<>();
    // Clones are made from the registered fields, so a new blueprint member has to be listed here
    // or a copy loses it. The initialized flag is left out, which means a clone starts with it
    // false.
    r.Field("uiManagerBlueprint", &C::uiManagerBlueprint).Field("schedulerBlueprint", &C::schedulerBlueprint);
    r.Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("builderServiceBlueprint", &C::builderServiceBlueprint);
    r.Field("contentDatabaseBlueprint", &C::contentDatabaseBlueprint)
        .Field("rewardsPoolBlueprint", &C::rewardsPoolBlueprint);
}

// advData can be null here: Initialize logs a missing asset but still makes this call.
std::vector<Abstraction::AdAvailabilityParameter> ExternalPluginsServicesInitialization::CreateAvailabilityParameters(
    std::shared_ptr<Modules::Advertising::AdvertisingData> advData) {
    return Modules::Advertising::AdvertisingManagerQel::CreateCustomParameters(std::move(advData));
}

std::vector<Abstraction::AdPlacementModel> ExternalPluginsServicesInitialization::CreateCustomAdvertisingPlacements() {
    return Modules::Advertising::AdvertisingManagerQel::CreateCustomPlacements();
}

// The status is not used; the log names the type of the failed service, or "(none)" when the queue
// passes no object.
void ExternalPluginsServicesInitialization::InitializationQueue_OnError(
    const engine::ObjectPtr& service, Modules::General::ServicesInitialization::InitializationStatus) {
    // Logged where it is seen: a failed service keeps the game on its loader for good.
    engine::Log::Error("[InitializationQueue] error: " + (service ? service.Type().Name() : std::string("(none)")));
}

void ExternalPluginsServicesInitialization::Initialize(std::function<void()> onComplete) {
    // A second call is dropped whole, including its onComplete, so a caller must not wait for that
    // callback.
    if (initialized) {
        engine::Log::Error("ExternalPluginsServicesInitialization: Initialize runs once per run; ignored");
        return;
    }
    // Set before the work starts, so a call made from inside a service's start-up or from
    // onComplete is already refused.
    initialized = true;
    auto hub = Sprocklet::Data::DataHub::Instance();
    auto advData = hub->AdvertisingData<Modules::Advertising::AdvertisingData>();
    auto rewardedData = hub->RewardedVideoData<Modules::Advertising::RewardedVideoData>();
    auto playerData = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    if (!advData) engine::Log::Error("ExternalPluginsServicesInitialization: no advertising data asset");
    if (!rewardedData) engine::Log::Error("ExternalPluginsServicesInitialization: no rewarded-video data asset");

    auto info = std::make_shared<Modules::Advertising::AdvertisingNecessaryInfoImpl>(playerData);
    auto settings = std::make_shared<Modules::Advertising::AdvertisingManagerSettings>();
    settings->AdServices().clear();  // no ad network is bound
    settings->AdvertisingInfo() = info;
    // Only assets that exist go into the list, so it holds no null entries: with one of the two
    // missing it gets one element.
    if (advData) settings->AbTestData().push_back(advData);
    if (rewardedData) settings->AbTestData().push_back(rewardedData);
    settings->AdAvailabilityParameters() = CreateAvailabilityParameters(advData);
    settings->AdvertisingPlacements() = CreateCustomAdvertisingPlacements();
    // Registered before the queue is applied, so the settings can already be looked up while the
    // queued services start.
    Services::CreateServiceSingleton<Abstraction::IAdvertisingManagerSettings,
                                     Modules::Advertising::AdvertisingManagerSettings>(settings);

    // Reports an unset blueprint by field name without stopping, so one run lists all the missing
    // ones. The null is still handed to the queue below.
    auto require = [](const char* field, bool set) {
        if (!set) engine::Log::Error(std::string("ExternalPluginsServicesInitialization: ") + field + " is not set");
    };
    require("uiManagerBlueprint", uiManagerBlueprint != nullptr);
    require("schedulerBlueprint", schedulerBlueprint != nullptr);
    require("soundManagerBlueprint", soundManagerBlueprint != nullptr);
    require("builderServiceBlueprint", builderServiceBlueprint != nullptr);
    require("contentDatabaseBlueprint", contentDatabaseBlueprint != nullptr);
    require("rewardsPoolBlueprint", rewardsPoolBlueprint != nullptr);

    using Modules::General::InitializationQueue::InitializationQueue;
    // Six of the services come with a blueprint, four scene templates and two data assets; the
    // other five are added by type alone. A new service has to be added before Apply.
    InitializationQueue& queue = InitializationQueue::Instance();
    queue.AddService<Modules::Advertising::AdvertisingManagerQel>()
        .AddService<Modules::UiKit::UiAdsController>()
        .AddService<Modules::General::StatisticsManager>()
        .AddService<Modules::UiKit::UiManager>(uiManagerBlueprint)
        .AddService<Modules::General::Scheduler>(schedulerBlueprint)
        .AddService<Modules::Sound::SoundManager>(soundManagerBlueprint)
        .AddService<Modules::UiKit::Builder::BuilderService>(builderServiceBlueprint)
        .AddService<Sprocklet::Meta::CustomContentDatabase>(contentDatabaseBlueprint)
        .AddService<Sprocklet::Meta::CustomRewardsPool>(rewardsPoolBlueprint)
        .AddService<Modules::General::DataStateService>()
        .AddService<Abstraction::RemoteAvailabilityService>();
    // The queue may finish after this component is gone, so the handler holds a Ref rather than a
    // bare this. In that case AddPluginsComponents is skipped, but onComplete was captured by
    // value and still runs.
    queue.SetOnComplete([self = engine::scene::Ref<ExternalPluginsServicesInitialization>(this), onComplete] {
        // Comes before onComplete so that the game start already finds the builder's progress
        // registered.
        RegisterBuilderProgress();
        if (auto* root = self.Get()) root->AddPluginsComponents();
        if (onComplete) onComplete();
    });
    // Both handlers must be in place before Apply, which can complete inside the call; a handler
    // set afterwards would miss that completion.
    queue.SetOnError(&ExternalPluginsServicesInitialization::InitializationQueue_OnError);
    queue.Apply();

    // The cast gives null both when the container has no localization entry and when the entry
    // does not implement ILocalization, so the warning below covers both cases.
    auto* localization =
        dynamic_cast<Quindle::ILocalization*>(Quindle::StaticContainer::Get(Quindle::StaticType::Localization));
    if (!localization)
        engine::Log::Warning("ExternalPluginsServicesInitialization: no localization service; texts show their keys");
    // Registered even around a null localization, so a lookup of ILocalizationManager still finds
    // a service.
    Services::CreateServiceSingleton<Abstraction::ILocalizationManager, GameLocalizationAdapter>(
        std::make_shared<GameLocalizationAdapter>(localization));
}

}  // namespace Sprocklet::ExternalPlugins
