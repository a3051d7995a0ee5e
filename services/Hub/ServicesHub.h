#pragma once
// The game's own service locator: one per run, created on first use, with a private container
// separate from the global registry. Every named getter is a required lookup of one interface: a
// service that nobody registered raises the container's "There is no service of type '...'." error.
// Find<T>() is the one lookup that does not throw, for services a caller can do without.
// Services are built on their first request, then shared.
//
// Services implemented above this folder (level, input, sounds, vibration, ...) are registered
// into Container() by the code that builds them, before the first request.
#include <memory>

#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Events/IGameEventService.h"
#include "services/Interfaces/IInputService.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Interfaces/ISoundsService.h"
#include "services/Interfaces/IVibrationService.h"
#include "services/Inventory/IInventoryService.h"
#include "services/Player/IPlayerDataService.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Prefs/ITimeService.h"

namespace Vexo::Services {

// Interfaces of the later game services; their getters need the definition only where called.
class IResultService;
class IAssetServices;
class ITrophiesService;
class IShopService;
class IChestsService;
namespace PowerMeter {
class IPowerMeterService;
}

class ServicesHub {
public:
    // The one hub of this run (a fresh test world gets a fresh one).
    static ServicesHub& Instance();

    std::shared_ptr<ITimeService> TimeService() { return Get<ITimeService>(); }
    std::shared_ptr<IPlayerDataService> PlayerDataService() { return Get<IPlayerDataService>(); }
    std::shared_ptr<IPrefsService> PrefsService() { return Get<IPrefsService>(); }
    std::shared_ptr<ILevelService> LevelService() { return Get<ILevelService>(); }
    template <class T = IResultService>
    std::shared_ptr<T> ResultService() {
        return Get<T>();
    }
    std::shared_ptr<ICurrencyService> CurrencyService() { return Get<ICurrencyService>(); }
    std::shared_ptr<Sprocklet::Services::Events::IGameEventService> GameEventService() {
        return Get<Sprocklet::Services::Events::IGameEventService>();
    }
    template <class T = IAssetServices>
    std::shared_ptr<T> AssetServices() {
        return Get<T>();
    }
    std::shared_ptr<IVibrationService> VibrationService() { return Get<IVibrationService>(); }
    template <class T = ITrophiesService>
    std::shared_ptr<T> Trophies() {
        return Get<T>();
    }
    std::shared_ptr<ISoundsService> Sounds() { return Get<ISoundsService>(); }
    std::shared_ptr<IInventoryService> InventoryService() { return Get<IInventoryService>(); }
    template <class T = IShopService>
    std::shared_ptr<T> ShopService() {
        return Get<T>();
    }
    template <class T = IChestsService>
    std::shared_ptr<T> Chests() {
        return Get<T>();
    }
    template <class T = PowerMeter::IPowerMeterService>
    std::shared_ptr<T> PowerMeterService() {
        return Get<T>();
    }
    std::shared_ptr<Sprocklet::Input::IInputService> Input() { return Get<Sprocklet::Input::IInputService>(); }

    // The service registered as T, or null when there is none (the caller skips what needs it).
    template <class T>
    std::shared_ptr<T> Find() {
        return Modules::Trellon::Ioc::GetService<T>(serviceContainer);
    }

    Modules::Trellon::Ioc::IServiceContainer& Container() { return serviceContainer; }

    ServicesHub();
    ServicesHub(const ServicesHub&) = delete;
    ServicesHub& operator=(const ServicesHub&) = delete;

private:
    template <class T>
    std::shared_ptr<T> Get() {
        return Modules::Trellon::Ioc::GetRequiredService<T>(serviceContainer);
    }

    Modules::Trellon::Ioc::ServiceContainer serviceContainer;
};

}  // namespace Vexo::Services
