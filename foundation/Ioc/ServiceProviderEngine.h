#pragma once
// The state and operations behind a ServiceContainer: the registration tables, the root scope and
// the lookups. ServiceContainer forwards to it.
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/Ioc/CallSiteFactory.h"
#include "foundation/Ioc/CallSiteResolver.h"
#include "foundation/Ioc/ServiceEntity.h"
#include "foundation/Ioc/ServiceProviderEngineScope.h"

namespace Modules::Trellon::Ioc {

class ServiceProviderEngine final : public IServiceContainer,
                                    public std::enable_shared_from_this<ServiceProviderEngine> {
public:
    explicit ServiceProviderEngine(const ServiceContainerOptions& options);
    ~ServiceProviderEngine() override;
    ServiceProviderEngine(const ServiceProviderEngine&) = delete;
    ServiceProviderEngine& operator=(const ServiceProviderEngine&) = delete;

    int Count() const override { return count_.load(std::memory_order_relaxed); }
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    bool ContainsImplementation(engine::TypeId implementationType) const override;
    // Looks up through the root scope.
    engine::ObjectPtr GetService(engine::TypeId serviceType) override;
    engine::ObjectPtr GetService(engine::TypeId serviceType, ServiceProviderEngineScope& scope);
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    // The services bound to an abstraction; an abstraction seen for the first time gets an entry.
    ServiceEntityCollection GetServiceEntityCollection(engine::TypeId abstractionType);
    // The entity's call site, built on first use under the entity's lock.
    CallSitePtr GetServiceCallSite(const ServiceEntityPtr& entity, ServiceProviderEngineScope& scope,
                                   CallSiteChain* chain);

    ServiceProviderEngineScope& RootScope() { return *rootScope_; }
    const ServiceContainerOptions Options;
    bool IsDisposed() const { return isDisposed_.load(); }
    void ThrowIfDisposed() const;

private:
    void AddBuiltIn(engine::TypeId abstraction, engine::ObjectPtr engine);

    CallSiteFactory callSiteFactory_;
    CallSiteResolver callSiteResolver_;
    mutable std::recursive_mutex mutex_;
    std::unordered_map<engine::TypeId, ServiceEntityPtr> implementations_;
    std::vector<ServiceEntityPtr> implementationOrder_;  // registration order, for stable enumeration
    std::unordered_map<engine::TypeId, ServiceEntityCollection> bindings_;
    std::atomic<bool> isDisposed_{false};
    std::atomic<int> count_{0};
    std::unique_ptr<ServiceProviderEngineScope> rootScope_;
};

}  // namespace Modules::Trellon::Ioc
