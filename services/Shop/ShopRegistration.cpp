/*
 * Registers the shop and the chests as singletons whose factories fetch their dependencies from
 * the provider only when they run, so the services they need may be registered before or after
 * these two.
 */
#include "services/Shop/ShopRegistration.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Chests/ChestsServiceImpl.h"
#include "services/Shop/ShopService.h"

namespace Vexo::Services {

namespace Ioc = Modules::Trellon::Ioc;
using Sprocklet::Services::Events::IGameEventService;

namespace {

// Never returns null: a failed load is logged and replaced by a default-constructed T, which for
// ShopData means empty lists and zero amounts. T therefore needs a default constructor.
template <class T>
std::shared_ptr<T> LoadData(const char* path) {
    auto data = engine::content::ContentManager::Load<T>(path);
    if (!data)
        engine::Log::Error(std::string("ShopRegistration: no data asset at \"") + path + "\"; defaults are used.");
    return data ? data : std::make_shared<T>();
}

std::shared_ptr<ShopService> MakeShopService(Ioc::IServiceProvider& provider) {
    return std::make_shared<ShopService>(
        Ioc::GetService<IInventoryService>(provider), Ioc::GetService<IPlayerDataService>(provider),
        Ioc::GetService<ICurrencyService>(provider), Ioc::GetService<IGameEventService>(provider),
        Ioc::GetService<ITimeService>(provider), Ioc::GetService<IPrefsService>(provider),
        LoadData<ShopData>(ShopData::ResourcePath));
}

// Asking for IShopService here builds the shop first if it does not exist yet. The shop's factory
// must not ask for IChestsService in turn, or the two would wait on each other.
std::shared_ptr<ChestsServiceImpl> MakeChestsService(Ioc::IServiceProvider& provider) {
    return std::make_shared<ChestsServiceImpl>(Ioc::GetService<IPrefsService>(provider),
                                               Ioc::GetService<IShopService>(provider),
                                               LoadData<ChestsData>(ChestsData::ResourcePath));
}

}  // namespace

void ShopRegistration::Register(Ioc::IServiceContainer& container) {
    Ioc::AddSingletonService<ShopService, IShopService>(container, Ioc::TypedFactory<ShopService>(&MakeShopService));
    Ioc::AddSingletonService<ChestsServiceImpl, IChestsService>(
        container, Ioc::TypedFactory<ChestsServiceImpl>(&MakeChestsService));
}

}  // namespace Vexo::Services
