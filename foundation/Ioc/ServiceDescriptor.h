/*
 * Carries what the container needs to register one service: how long it lives, which type it is
 * registered under, which abstractions it answers and where its instance comes from. The source is
 * a ready instance, a factory or, when both are left empty, the implementation type itself. A
 * descriptor is filled by its constructor and has no setters; ServiceEntity copies the values out
 * through the getters, so a temporary descriptor is enough for registration.
 */
#pragma once
// Plain descriptors of one service. ServiceDescriptor<> holds runtime values; ServiceDescriptor<T>
// always names T as the implementation type.
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Ioc/IServiceContainer.h"

namespace Modules::Trellon::Ioc {

// The void default selects the specialization below when the argument list is empty.
template <class TImplementation = void>
class ServiceDescriptor;

template <>
class ServiceDescriptor<void> : public IServiceDescriptor {
public:
    ServiceDescriptor(ServiceLifetime lifetime, engine::TypeId implementationType, std::vector<ServiceBinding> bindings)
        : lifetime_(lifetime), implementationType_(implementationType), bindings_(std::move(bindings)) {}
    ServiceDescriptor(ServiceLifetime lifetime, engine::TypeId implementationType, std::vector<ServiceBinding> bindings,
                      ServiceFactory implementationFactory)
        : lifetime_(lifetime),
          implementationType_(implementationType),
          bindings_(std::move(bindings)),
          factory_(std::move(implementationFactory)) {}
    // A ready instance: a singleton under the instance's runtime type.
    ServiceDescriptor(engine::ObjectPtr implementationInstance, std::vector<ServiceBinding> bindings)
        : lifetime_(ServiceLifetime::Singleton),
          implementationType_(implementationInstance.Type()),
          bindings_(std::move(bindings)),
          instance_(std::move(implementationInstance)) {}

    ServiceLifetime Lifetime() const override { return lifetime_; }
    engine::TypeId ImplementationType() const override { return implementationType_; }
    std::vector<ServiceBinding> Bindings() const override { return bindings_; }
    engine::ObjectPtr ImplementationInstance() const override { return instance_; }
    ServiceFactory ImplementationFactory() const override { return factory_; }

private:
    ServiceLifetime lifetime_;
    // Must stay declared before instance_: members are initialized in declaration order, and the
    // instance constructor reads the type from its parameter before moving that parameter into
    // instance_.
    engine::TypeId implementationType_;
    std::vector<ServiceBinding> bindings_;
    engine::ObjectPtr instance_;
    ServiceFactory factory_;
};

template <class TImplementation>
class ServiceDescriptor : public IServiceDescriptor {
public:
    using Factory = engine::Delegate<std::shared_ptr<TImplementation>(IServiceProvider&)>;

    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings)
        : lifetime_(lifetime), bindings_(std::move(bindings)) {}
    // The typed factory is adapted to the untyped ServiceFactory here, so both descriptor kinds
    // hand out the same factory type.
    ServiceDescriptor(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings, const Factory& factory)
        : lifetime_(lifetime), bindings_(std::move(bindings)), factory_(ToServiceFactory(factory)) {}
    // Fixed to singleton, the one lifetime ServiceEntity::Validate accepts for a ready instance.
    // If a shared pointer to Base holds a Derived object, the service is still registered under
    // Base.
    ServiceDescriptor(std::shared_ptr<TImplementation> instance, std::vector<ServiceBinding> bindings)
        : lifetime_(ServiceLifetime::Singleton),
          bindings_(std::move(bindings)),
          instance_(engine::ObjectPtr::From(std::move(instance))) {}

    ServiceLifetime Lifetime() const override { return lifetime_; }
    engine::TypeId ImplementationType() const override { return engine::TypeOf<TImplementation>(); }
    std::vector<ServiceBinding> Bindings() const override { return bindings_; }
    engine::ObjectPtr ImplementationInstance() const override { return instance_; }
    ServiceFactory ImplementationFactory() const override { return factory_; }

private:
    ServiceLifetime lifetime_;
    std::vector<ServiceBinding> bindings_;
    engine::ObjectPtr instance_;
    ServiceFactory factory_;
};

}  // namespace Modules::Trellon::Ioc
