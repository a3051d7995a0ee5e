/*
 * Turns a pair of types into a registration, so callers need not build descriptors themselves. The
 * overloads differ in lifetime and in where the instance comes from: the implementation type, a
 * factory or a ready object. All but the ready-object overload go through AddTypedService. Since
 * the engine takes an implementation type once, adding Foo for IA and then Foo for IB fails on the
 * second call; a service with two abstractions needs one descriptor listing both bindings.
 */
#pragma once
// One-call registration: a descriptor over TImplementation with the single binding
// (TAbstraction, bindingOptions), added to the container at once.
#include <memory>

#include "foundation/Ioc/ServiceDescriptor.h"

namespace Modules::Trellon::Ioc {

namespace detail {
// Callers name the first two types, and Source is deduced: it is empty when the type itself is the
// source, or the one factory that follows the bindings in the descriptor's constructor.
template <class TImplementation, class TAbstraction, class... Source>
void AddTypedService(IServiceContainer& container, ServiceLifetime lifetime, ServiceBindingOptions options,
                     Source&&... source) {
    std::vector<ServiceBinding> bindings{ServiceBinding{engine::TypeOf<TAbstraction>(), options}};
    if constexpr (sizeof...(Source) == 0)
        container.AddService(ServiceDescriptor<TImplementation>(lifetime, std::move(bindings)));
    else
        container.AddService(ServiceDescriptor<TImplementation>(lifetime, std::move(bindings), source...));
}
}  // namespace detail

template <class TImplementation>
using TypedFactory = engine::Delegate<std::shared_ptr<TImplementation>(IServiceProvider&)>;

// With Exclusive in options the call throws if the abstraction already has a service, and later
// services for it are refused.
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTypedService<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, options);
}
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, std::shared_ptr<TImplementation> implementationInstance,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    // Bypasses AddTypedService because the descriptor's instance constructor takes the object
    // first and sets the lifetime itself.
    container.AddService(ServiceDescriptor<TImplementation>(std::move(implementationInstance),
                                                            {ServiceBinding{engine::TypeOf<TAbstraction>(), options}}));
}
// Registration stores the factory without running it.
template <class TImplementation, class TAbstraction>
void AddSingletonService(IServiceContainer& container, const TypedFactory<TImplementation>& implementationFactory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTypedService<TImplementation, TAbstraction>(container, ServiceLifetime::Singleton, options,
                                                           implementationFactory);
}
template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container, ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTypedService<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, options);
}
template <class TImplementation, class TAbstraction>
void AddScopedService(IServiceContainer& container, const TypedFactory<TImplementation>& implementationFactory,
                      ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTypedService<TImplementation, TAbstraction>(container, ServiceLifetime::Scoped, options,
                                                           implementationFactory);
}
template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container, ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTypedService<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, options);
}
// Gives the entity a factory and the Transient lifetime, a pair Validate accepts; only a ready
// instance is tied to Singleton.
template <class TImplementation, class TAbstraction>
void AddTransientService(IServiceContainer& container, const TypedFactory<TImplementation>& implementationFactory,
                         ServiceBindingOptions options = ServiceBindingOptions::None) {
    detail::AddTypedService<TImplementation, TAbstraction>(container, ServiceLifetime::Transient, options,
                                                           implementationFactory);
}

}  // namespace Modules::Trellon::Ioc
