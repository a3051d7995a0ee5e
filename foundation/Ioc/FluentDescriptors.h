#pragma once
// Fluent registration: a descriptor bound to one container, configured by chained setters and
// registered by Apply or one of the finishers AsSingleton, AsScoped, AsTransient. Nothing reaches
// the container before then.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/meta/ReadOnlyCollections.h"
#include "foundation/Ioc/IServiceContainer.h"

namespace Modules::Trellon::Ioc {

class FluentDescriptorBase : public IServiceDescriptor {
public:
    explicit FluentDescriptorBase(IServiceContainer& container) : container(&container) {}

    ServiceLifetime Lifetime() const override { return lifetime; }
    engine::TypeId ImplementationType() const override { return implementationType; }
    // A fresh copy on every read.
    std::vector<ServiceBinding> Bindings() const override { return abstractions; }
    engine::ObjectPtr ImplementationInstance() const override { return implementationInstance; }
    ServiceFactory ImplementationFactory() const override { return implementationFactory; }

    // Fills in what the subclass can infer.
    virtual void Build() = 0;
    virtual void Apply() {
        Build();
        container->AddService(*this);
    }

protected:
    IServiceContainer* container;
    std::vector<ServiceBinding> abstractions;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    engine::TypeId implementationType;
    engine::ObjectPtr implementationInstance;
    ServiceFactory implementationFactory;
};

// The general setters and finishers, returning the concrete descriptor so that calls chain.
template <class Self>
class FluentDescriptor : public FluentDescriptorBase {
public:
    using FluentDescriptorBase::FluentDescriptorBase;

    Self& SetLifetime(ServiceLifetime value) {
        lifetime = value;
        return self();
    }
    // Appends a binding; binding the same abstraction twice is not refused here.
    Self& BindTo(engine::TypeId abstractionType, ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
        abstractions.push_back(ServiceBinding{abstractionType, bindingOptions});
        return self();
    }
    template <class TAbstraction>
    Self& BindTo(ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
        // The list of the abstraction is made known too, so that the untyped list lookups find it.
        (void)engine::TypeOf<engine::ReadOnlyList<std::shared_ptr<TAbstraction>>>();
        return BindTo(engine::TypeOf<TAbstraction>(), bindingOptions);
    }
    void AsSingleton() { Finish(ServiceLifetime::Singleton); }
    void AsScoped() { Finish(ServiceLifetime::Scoped); }
    void AsTransient() { Finish(ServiceLifetime::Transient); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    void Finish(ServiceLifetime value) {
        SetLifetime(value);
        self().Apply();
    }
};

template <class T = void>
class ServiceFluentDescriptor;

// Over plain objects: the implementation type comes from the instance when none was set.
template <>
class ServiceFluentDescriptor<void> : public FluentDescriptor<ServiceFluentDescriptor<void>> {
public:
    using FluentDescriptor::FluentDescriptor;

    ServiceFluentDescriptor& SetImplementationType(engine::TypeId type) {
        implementationType = type;
        return *this;
    }
    template <class TImplementation>
    ServiceFluentDescriptor& SetImplementationType() {
        return SetImplementationType(engine::TypeOf<TImplementation>());
    }
    ServiceFluentDescriptor& SetImplementationInstance(engine::ObjectPtr instance) {
        implementationInstance = std::move(instance);
        return *this;
    }
    template <class TInstance>
    ServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<TInstance> instance) {
        return SetImplementationInstance(engine::ObjectPtr::From(std::move(instance)));
    }
    ServiceFluentDescriptor& SetImplementationFactory(ServiceFactory factory) {
        implementationFactory = std::move(factory);
        return *this;
    }
    void Build() override {
        if (!implementationType.IsValid() && implementationInstance) implementationType = implementationInstance.Type();
    }
};

// Over T: T is the implementation type, also when the instance given is of a more derived class.
template <class T>
class ServiceFluentDescriptor : public FluentDescriptor<ServiceFluentDescriptor<T>> {
public:
    using Factory = engine::Delegate<std::shared_ptr<T>(IServiceProvider&)>;
    using FluentDescriptor<ServiceFluentDescriptor<T>>::FluentDescriptor;

    ServiceFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
        this->implementationInstance = engine::ObjectPtr::From(std::move(instance));
        return *this;
    }
    ServiceFluentDescriptor& SetImplementationFactory(const Factory& factory) {
        this->implementationFactory = ToServiceFactory(factory);
        return *this;
    }
    void Build() override {
        if (!this->implementationType.IsValid()) this->implementationType = engine::TypeOf<T>();
    }
};

// Entry points: a new descriptor on the container, lifetime Singleton, no bindings.
inline ServiceFluentDescriptor<> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<>(container);
}
inline ServiceFluentDescriptor<> CreateService(IServiceContainer& container, engine::TypeId implementationType) {
    ServiceFluentDescriptor<> descriptor(container);
    descriptor.SetImplementationType(implementationType);
    return descriptor;
}
inline ServiceFluentDescriptor<> CreateService(IServiceContainer& container, engine::ObjectPtr implementationInstance) {
    ServiceFluentDescriptor<> descriptor(container);
    descriptor.SetImplementationInstance(std::move(implementationInstance));
    return descriptor;
}
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container) {
    return ServiceFluentDescriptor<T>(container);
}
template <class T>
ServiceFluentDescriptor<T> CreateService(IServiceContainer& container, std::shared_ptr<T> implementationInstance) {
    ServiceFluentDescriptor<T> descriptor(container);
    descriptor.SetImplementationInstance(std::move(implementationInstance));
    return descriptor;
}

}  // namespace Modules::Trellon::Ioc
