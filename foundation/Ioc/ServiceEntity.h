#pragma once
// One registered service, and the services bound to one abstraction (ServiceEntityCollection).
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/Ioc/IServiceContainer.h"

namespace Modules::Trellon::Ioc {

class ICallSite;

class ServiceEntity {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);

    ServiceLifetime Lifetime;
    std::vector<ServiceBinding> Bindings;
    engine::TypeId ImplementationType;
    engine::ObjectPtr ImplementationInstance;
    ServiceFactory ImplementationFactory;

    // The recipe of the instance; built once, on the first lookup, under Mutex().
    std::shared_ptr<const ICallSite> CallSite() const { return callSite_.load(std::memory_order_acquire); }
    void SetCallSite(std::shared_ptr<const ICallSite> callSite) { callSite_.store(std::move(callSite)); }
    std::recursive_mutex& Mutex() { return mutex_; }

    // Binding queries scan the bindings from the last to the first.
    bool ContainsServiceAbstraction(engine::TypeId type) const;
    bool TryGetServiceAbstraction(engine::TypeId type, ServiceBinding& binding) const;
    ServiceBinding GetServiceAbstraction(engine::TypeId type) const;
    bool EqualsTo(const IServiceDescriptor& descriptor) const;
    // Checks the descriptor's consistency (registration does not run it).
    void Validate() const;

private:
    std::atomic<std::shared_ptr<const ICallSite>> callSite_;
    std::recursive_mutex mutex_;
};

using ServiceEntityPtr = std::shared_ptr<ServiceEntity>;

// A value: every change returns a new collection and never touches the lists of other copies, so
// a refused registration leaves the tables as they were.
class ServiceEntityCollection {
public:
    bool Empty() const { return !serviceEntity && !serviceEntities; }
    int Count() const;
    const ServiceEntityPtr& Last() const;
    const ServiceEntityPtr& Item(int index) const;
    ServiceBindingOptions Options() const { return serviceBindingOptions; }
    // In binding order, first bound first.
    std::vector<ServiceEntityPtr> Entities() const;

    ServiceEntityCollection Add(const ServiceEntityPtr& entity, ServiceBindingOptions bindingOptions) const;
    ServiceEntityCollection CheckAndAdd(const ServiceEntityPtr& entity, const ServiceBinding& binding) const;
    ServiceEntityCollection CheckAndAdd(const ServiceEntityPtr& entity, engine::TypeId abstractionType) const;
    ServiceEntityCollection Remove(const ServiceEntityPtr& entity) const;

private:
    ServiceEntityPtr serviceEntity;
    std::shared_ptr<const std::vector<ServiceEntityPtr>> serviceEntities;
    ServiceBindingOptions serviceBindingOptions = ServiceBindingOptions::None;
};

}  // namespace Modules::Trellon::Ioc
