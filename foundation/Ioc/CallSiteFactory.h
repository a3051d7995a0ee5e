#pragma once
// Builds the call site of a registered service: the source of its instance, wrapped in its lifetime.
// Constructor selection and cycle detection happen here.
#include "foundation/Ioc/CallSites.h"
#include "foundation/Ioc/ServiceEntity.h"

namespace Modules::Trellon::Ioc {

class ServiceProviderEngine;

class CallSiteFactory {
public:
    CallSitePtr CreateCallSite(ServiceProviderEngine& engine, const ServiceEntity& entity,
                               ServiceProviderEngineScope& scope, CallSiteChain* chain) const;

private:
    static CallSitePtr ApplyLifetime(CallSitePtr callSite, engine::TypeId cacheKey, ServiceLifetime lifetime);
    CallSitePtr CreateConstructorCallSite(ServiceProviderEngine& engine, engine::TypeId implementationType,
                                          ServiceProviderEngineScope& scope, CallSiteChain* chain) const;
    bool GetServiceTypes(ServiceProviderEngine& engine, const engine::ConstructorInfo& constructor,
                         ServiceProviderEngineScope& scope, CallSiteChain& chain, bool requireServiceExistence) const;
    bool CheckCircularDependency(ServiceProviderEngine& engine, engine::TypeId serviceType, engine::TypeId clientType,
                                 ServiceProviderEngineScope& scope, CallSiteChain& chain,
                                 bool throwIfServiceNotFound) const;
};

}  // namespace Modules::Trellon::Ioc
