#pragma once
// The process-wide registry of the SDK-level services: one container, typed lookups, registration
// shortcuts and cached getters for the most used services. A lookup of a service that is not
// registered answers nothing; callers tolerate that.
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "foundation/Ioc/FluentDescriptors.h"
#include "foundation/Ioc/RunaFluentDescriptor.h"
#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceProviderExtension.h"

namespace Modules::General {
class IStatisticsManager;
namespace Abstraction {
class IAdvertisingManager;
class ISoundManager;
class IAbTestService;
class IAdvertisingManagerSettings;
class ILocalizationManager;
class IAtTrackingManager;
class IPrivacyManager;
class ISystemPopupService;
class IEventsSamplingService;
}  // namespace Abstraction

class Services {
public:
    template <class TService>
    using Descriptor = Trellon::Ioc::ServiceFluentDescriptor<TService>;

    static Trellon::Ioc::IServiceContainer& Container();

    // The cached getters: a miss asks the container again next time, a hit is kept for the run.
    // The interface is a template argument so that callers, not this header, need its definition.
    template <class T = Abstraction::IAdvertisingManager>
    static std::shared_ptr<T> AdvertisingManager() {
        return Cached<T>();
    }
    template <class T = Abstraction::ISoundManager>
    static std::shared_ptr<T> SoundManager() {
        return Cached<T>();
    }
    template <class T = Abstraction::IAbTestService>
    static std::shared_ptr<T> AbTestService() {
        return Cached<T>();
    }
    template <class T = Abstraction::IAdvertisingManagerSettings>
    static std::shared_ptr<T> AdvertisingManagerSettings() {
        return Cached<T>();
    }
    template <class T = IStatisticsManager>
    static std::shared_ptr<T> StatisticsManager() {
        return Cached<T>();
    }
    template <class T = Abstraction::IAtTrackingManager>
    static std::shared_ptr<T> AtTrackingManager() {
        return Cached<T>();
    }
    template <class T = Abstraction::IPrivacyManager>
    static std::shared_ptr<T> PrivacyManager() {
        return Cached<T>();
    }
    template <class T = Abstraction::ISystemPopupService>
    static std::shared_ptr<T> SystemPopupService() {
        return Cached<T>();
    }
    template <class T = Abstraction::IEventsSamplingService>
    static std::shared_ptr<T> EventsSamplingService() {
        return Cached<T>();
    }
    template <class T = Abstraction::ILocalizationManager>
    static std::shared_ptr<T> LocalizationManager() {
        return Cached<T>();
    }

    template <class T>
    static std::shared_ptr<T> GetService() {
        return Trellon::Ioc::GetService<T>(Container());
    }
    // Raises "There is no service of type '{0}'." when none is registered.
    template <class T>
    static std::shared_ptr<T> GetRequiredService() {
        return Trellon::Ioc::GetRequiredService<T>(Container());
    }

    // A descriptor over TService bound to TInterface, not yet registered.
    template <class TInterface, class TService>
    static Descriptor<TService> CreateService() {
        static_assert(std::is_base_of_v<TInterface, TService>, "TService must be a TInterface");
        Descriptor<TService> descriptor(Container());
        descriptor.template BindTo<TInterface>();
        return descriptor;
    }
    template <class TInterface, class TService>
    static Descriptor<TService> CreateService(std::shared_ptr<TService> instance) {
        auto descriptor = CreateService<TInterface, TService>();
        descriptor.SetImplementationInstance(std::move(instance));
        return descriptor;
    }
    // Nothing when the instance is not a TService.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static std::optional<Descriptor<TService>> CreateService(
        const std::shared_ptr<TInterface>& instance) {
        auto service = std::dynamic_pointer_cast<TService>(instance);
        if (!service) return std::nullopt;
        return CreateService<TInterface, TService>(std::move(service));
    }
    template <class TInterface, class TService>
    static void CreateServiceScoped() {
        CreateService<TInterface, TService>().AsScoped();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton() {
        CreateService<TInterface, TService>().AsSingleton();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton(std::shared_ptr<TService> instance) {
        CreateService<TInterface, TService>(std::move(instance)).AsSingleton();
    }
    // Registers nothing, and raises nothing, when the instance is not a TService.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static void CreateServiceSingleton(
        const std::shared_ptr<TInterface>& instance) {
        if (auto descriptor = CreateService<TInterface, TService>(instance)) descriptor->AsSingleton();
    }

    // A descriptor over an engine object T (loaded by path, copied into the scene), not yet registered.
    template <Trellon::Ioc::EngineObject T>
    static Trellon::Ioc::RunaFluentDescriptor<T> CreateRunaService() {
        return Trellon::Ioc::RunaFluentDescriptorExtensions::CreateRunaService<T>(Container());
    }
    // An existing engine object as the service of TInterface: no copy, the instance set, no factory.
    template <class TInterface, Trellon::Ioc::EngineObject TService>
    static Trellon::Ioc::RunaFluentDescriptor<TService> CreateRunaService(std::shared_ptr<TService> instance) {
        return RunaOver<TInterface, TService>().SetImplementationInstance(std::move(instance)).SetUseInstance();
    }
    template <class TInterface, Trellon::Ioc::EngineObject TService>
    requires Trellon::Ioc::IsSceneType<TService>
    static Trellon::Ioc::RunaFluentDescriptor<TService> CreateRunaService(TService& instance) {
        return RunaOver<TInterface, TService>().SetImplementationInstance(instance).SetUseInstance();
    }

private:
    template <class TInterface, class TService>
    static Trellon::Ioc::RunaFluentDescriptor<TService> RunaOver() {
        static_assert(std::is_base_of_v<TInterface, TService> || std::is_same_v<TInterface, TService>,
                      "TService must be a TInterface");
        Trellon::Ioc::RunaFluentDescriptor<TService> descriptor(Container());
        descriptor.template BindTo<TInterface>().SetInstantiateOnDemand(false);
        return descriptor;
    }

    struct State {
        Trellon::Ioc::ServiceContainer container;
        std::unordered_map<engine::TypeId, engine::ObjectPtr> cache;
    };
    static State& GetState();

    template <class T>
    static std::shared_ptr<T> Cached() {
        State& state = GetState();
        const engine::TypeId key = engine::TypeOf<T>();
        // A scene service destroyed since it was cached is asked for again, never handed out.
        if (auto it = state.cache.find(key); it != state.cache.end()) {
            if (Trellon::Ioc::ServiceHandle::IsAlive(it->second)) return it->second.template As<T>();
            state.cache.erase(it);
        }
        engine::ObjectPtr found = state.container.GetService(key);
        auto service = found.template As<T>();
        if (service) state.cache[key] = found;
        return service;
    }
};

}  // namespace Modules::General
