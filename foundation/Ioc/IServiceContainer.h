#pragma once
// The contracts of the container: a service provider, a scope factory, a scope, the container
// itself, and the descriptor that describes one service to register.
#include <memory>
#include <vector>

#include "engine/core/meta/Delegate.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Ioc/IDisposable.h"
#include "foundation/Ioc/ServiceOptions.h"

namespace Modules::Trellon::Ioc {

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    // The service bound to the type, or nothing.
    virtual engine::ObjectPtr GetService(engine::TypeId serviceType) = 0;
};

class IServiceContainer;

class IServiceScope : public IServiceProvider, public IDisposable {
public:
    virtual IServiceContainer& ServiceContainer() = 0;
};

class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
    virtual std::shared_ptr<IServiceScope> CreateScope() = 0;
};

// Makes a service's instance; called with the scope that asks as the provider.
using ServiceFactory = engine::Delegate<engine::ObjectPtr(IServiceProvider&)>;

class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;
    virtual ServiceLifetime Lifetime() const = 0;
    virtual engine::TypeId ImplementationType() const = 0;
    virtual std::vector<ServiceBinding> Bindings() const = 0;
    virtual engine::ObjectPtr ImplementationInstance() const = 0;
    virtual ServiceFactory ImplementationFactory() const = 0;
};

class IServiceContainer : public IServiceProvider, public IServiceScopeFactory, public IDisposable {
public:
    // Registered implementations, the three built-in entries included.
    virtual int Count() const = 0;
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;
    virtual bool RemoveService(const IServiceDescriptor& descriptor) = 0;
    // Whether a service of exactly this implementation type is registered.
    virtual bool ContainsImplementation(engine::TypeId implementationType) const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IServiceProvider) {
    r.Name("Modules.Trellon.Ioc.IServiceProvider").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IServiceScopeFactory) {
    r.Name("Modules.Trellon.Ioc.IServiceScopeFactory").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IServiceScope) {
    r.Name("Modules.Trellon.Ioc.IServiceScope").AsInterface().Interface<IServiceProvider>().Interface<IDisposable>();
}
ENGINE_REGISTER_TYPE_INLINE(IServiceContainer) {
    r.Name("Modules.Trellon.Ioc.IServiceContainer")
        .AsInterface()
        .Interface<IServiceProvider>()
        .Interface<IServiceScopeFactory>()
        .Interface<IDisposable>();
}

// Turns a typed factory into a container factory; equal typed factories give equal results, so a
// descriptor rebuilt from the same factory still removes the service.
template <class T>
ServiceFactory ToServiceFactory(const engine::Delegate<std::shared_ptr<T>(IServiceProvider&)>& factory) {
    if (!factory) return {};
    return ServiceFactory::Keyed(
        factory.Target(), static_cast<std::uintptr_t>(factory.Hash()),
        [factory](IServiceProvider& provider) { return engine::ObjectPtr::From(factory(provider)); });
}

}  // namespace Modules::Trellon::Ioc
