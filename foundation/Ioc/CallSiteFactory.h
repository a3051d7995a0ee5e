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
    static CallSitePtr ApplyLifetime(CallSitePtr callSite, Type cacheKey, ServiceLifetime lifetime);
    CallSitePtr CreateConstructorCallSite(ServiceProviderEngine& engine, Type implementationType,
                                          ServiceProviderEngineScope& scope, CallSiteChain* chain) const;
    bool GetServiceTypes(ServiceProviderEngine& engine, const ConstructorInfo& constructor,
                         ServiceProviderEngineScope& scope, CallSiteChain& chain, bool requireServiceExistence) const;
    bool CheckCircularDependency(ServiceProviderEngine& engine, Type serviceType, Type clientType,
                                 ServiceProviderEngineScope& scope, CallSiteChain& chain,
                                 bool throwIfServiceNotFound) const;
};

}  // namespace Modules::Trellon::Ioc
