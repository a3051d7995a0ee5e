/*
 * Fills the hub's container with the game's core services and holds the factories that build them.
 * The constructor only registers; the first request for an interface runs its factory, which
 * requests its own dependencies from the same container, so construction order follows the lookups
 * and not the table. Later requests share the finished object.
 */
#include "services/Hub/ServicesHub.h"

#include "engine/core/base/FrameHooks.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "services/Assets/AssetServices.h"
#include "services/Chests/ChestsServiceImpl.h"
#include "services/Currency/CurrencyServiceImpl.h"
#include "services/Events/GameEventService.h"
#include "services/Inventory/InventoryService.h"
#include "services/Legacy/PowerMeterService.h"
#include "services/Legacy/ResultService.h"
#include "services/Player/PlayerDataServiceImpl.h"
#include "services/Prefs/CustomPlayerPrefsService.h"
#include "services/Prefs/RunaTimeService.h"
#include "services/Shop/ShopService.h"
#include "services/Trophies/TrophiesServiceImpl.h"

namespace Vexo::Services {

namespace Ioc = Modules::Trellon::Ioc;
using Sprocklet::Services::Events::IGameEventService;

namespace {

// The factories: stateless, made once per process, looking their arguments up with the optional lookup.
std::shared_ptr<PlayerDataServiceImpl> MakePlayerDataService(Ioc::IServiceProvider& provider) {
    // The optional lookup gives null for an unregistered interface, so a missing dependency
    // reaches the constructor as a null pointer instead of raising an error here.
    auto prefs = Ioc::GetService<IPrefsService>(provider);
    auto events = Ioc::GetService<IGameEventService>(provider);
    return std::make_shared<PlayerDataServiceImpl>(std::move(prefs), events);
}

// The events service is looked up before the preferences here, as the table has it.
std::shared_ptr<CurrencyServiceImpl> MakeCurrencyService(Ioc::IServiceProvider& provider) {
    auto events = Ioc::GetService<IGameEventService>(provider);
    auto prefs = Ioc::GetService<IPrefsService>(provider);
    return std::make_shared<CurrencyServiceImpl>(std::move(prefs), std::move(events));
}

std::shared_ptr<ResultService> MakeResultService(Ioc::IServiceProvider& provider) {
    // The level service is not in this file's table. It has to be registered before the first
    // request for the result service, because this lookup runs only once and a null found here is
    // what the shared object is built with.
    auto level = Ioc::GetService<ILevelService>(provider);
    auto currency = Ioc::GetService<ICurrencyService>(provider);
    auto events = Ioc::GetService<IGameEventService>(provider);
    auto playerData = Ioc::GetService<IPlayerDataService>(provider);
    return std::make_shared<ResultService>(std::move(level), std::move(currency), std::move(events),
                                           std::move(playerData));
}

std::shared_ptr<TrophiesServiceImpl> MakeTrophiesService(Ioc::IServiceProvider& provider) {
    // With a single dependency there is no lookup order to protect, so the call can sit inside the
    // argument list.
    return std::make_shared<TrophiesServiceImpl>(Ioc::GetService<IPrefsService>(provider));
}

std::shared_ptr<InventoryService> MakeInventoryService(Ioc::IServiceProvider& provider) {
    return std::make_shared<InventoryService>(Ioc::GetService<IPrefsService>(provider));
}

// One statement per lookup: the order in which they run decides which constructors run first.
std::shared_ptr<ShopService> MakeShopService(Ioc::IServiceProvider& provider) {
    // On an unused container this line builds the preferences and then the inventory. Player data
    // then reuses the preferences and brings in the events, and currency finds both ready. Placing
    // the calls directly in the argument list would lose this, since C++ leaves the evaluation
    // order of function arguments unspecified.
    auto inventory = Ioc::GetService<IInventoryService>(provider);
    auto playerData = Ioc::GetService<IPlayerDataService>(provider);
    auto currency = Ioc::GetService<ICurrencyService>(provider);
    auto events = Ioc::GetService<IGameEventService>(provider);
    auto time = Ioc::GetService<ITimeService>(provider);
    auto prefs = Ioc::GetService<IPrefsService>(provider);
    return std::make_shared<ShopService>(std::move(inventory), std::move(playerData), std::move(currency),
                                         std::move(events), std::move(time), std::move(prefs));
}

std::shared_ptr<ChestsServiceImpl> MakeChestsService(Ioc::IServiceProvider& provider) {
    auto prefs = Ioc::GetService<IPrefsService>(provider);
    // Requesting the shop can set off its whole chain of dependencies. No factory here asks for
    // the chests service, and that must stay so: a shop that looked it up while being built would
    // come back to this function.
    auto shop = Ioc::GetService<IShopService>(provider);
    return std::make_shared<ChestsServiceImpl>(std::move(prefs), std::move(shop));
}

std::shared_ptr<PowerMeter::PowerMeterService> MakePowerMeterService(Ioc::IServiceProvider& provider) {
    // The shop is the sole dependency, so asking for the power meter first also builds the shop
    // and all that it looks up.
    return std::make_shared<PowerMeter::PowerMeterService>(Ioc::GetService<IShopService>(provider));
}

}  // namespace

ServicesHub& ServicesHub::Instance() {
    // The first call constructs the hub and so registers the table below, but builds none of the
    // services.
    return engine::Systems::Get<ServicesHub>();
}

// In the table's order; the services of later subsystems are registered by the code that builds them.
// The shop and the chests take their data assets from the data hub when they are first built.
ServicesHub::ServicesHub() {
    namespace events = Sprocklet::Services::Events;
    namespace vs = Vexo::Services;
    // The first type is the class to build, the second the interface it is looked up by. Entries
    // without a factory leave the construction to the container.
    Ioc::AddSingletonService<events::GameEventService, events::IGameEventService>(serviceContainer);
    // The vs:: prefix is needed: inside ServicesHub, plain names such as AssetServices,
    // ResultService and ShopService mean the hub's getters, which hide the classes.
    Ioc::AddSingletonService<vs::AssetServices, vs::IAssetServices>(serviceContainer);
    Ioc::AddSingletonService<vs::RunaTimeService, vs::ITimeService>(serviceContainer);
    Ioc::AddSingletonService<vs::CustomPlayerPrefsService, vs::IPrefsService>(serviceContainer);
    // TypedFactory wraps the function declared above, whose return type must match the
    // implementation class named here.
    Ioc::AddSingletonService<vs::PlayerDataServiceImpl, vs::IPlayerDataService>(
        serviceContainer, Ioc::TypedFactory<vs::PlayerDataServiceImpl>(&MakePlayerDataService));
    Ioc::AddSingletonService<vs::CurrencyServiceImpl, vs::ICurrencyService>(
        serviceContainer, Ioc::TypedFactory<vs::CurrencyServiceImpl>(&MakeCurrencyService));
    Ioc::AddSingletonService<vs::ResultService, vs::IResultService>(
        serviceContainer, Ioc::TypedFactory<vs::ResultService>(&MakeResultService));
    Ioc::AddSingletonService<vs::TrophiesServiceImpl, vs::ITrophiesService>(
        serviceContainer, Ioc::TypedFactory<vs::TrophiesServiceImpl>(&MakeTrophiesService));
    Ioc::AddSingletonService<vs::InventoryService, vs::IInventoryService>(
        serviceContainer, Ioc::TypedFactory<vs::InventoryService>(&MakeInventoryService));
    Ioc::AddSingletonService<vs::ShopService, vs::IShopService>(serviceContainer,
                                                                Ioc::TypedFactory<vs::ShopService>(&MakeShopService));
    // Registered after the shop it depends on, though the lookup happens only on first request,
    // when the whole table is already in place.
    Ioc::AddSingletonService<vs::ChestsServiceImpl, vs::IChestsService>(
        serviceContainer, Ioc::TypedFactory<vs::ChestsServiceImpl>(&MakeChestsService));
    Ioc::AddSingletonService<vs::PowerMeter::PowerMeterService, vs::PowerMeter::IPowerMeterService>(
        serviceContainer, Ioc::TypedFactory<vs::PowerMeter::PowerMeterService>(&MakePowerMeterService));
}

}  // namespace Vexo::Services
