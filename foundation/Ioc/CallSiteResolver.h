#pragma once
// Answers a lookup: finds the service bound to a type (or the list of them for a collection shape)
// and executes call sites against a scope.
#include "foundation/Ioc/CallSites.h"
#include "foundation/Ioc/ServiceEntity.h"

namespace Modules::Trellon::Ioc {

class CallSiteResolver : public ICallSiteVisitor {
public:
    ObjectRef Resolve(Type serviceType, ServiceProviderEngineScope& scope);

    ObjectRef VisitTransientCallSite(const TransientCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectRef VisitScopedCallSite(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectRef VisitSingletonCallSite(const SingletonCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectRef VisitActivatorCallSite(const ActivatorCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectRef VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                       ServiceProviderEngineScope& scope) override;
    ObjectRef VisitConstantCallSite(const ConstantCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectRef VisitFactoryCallSite(const FactoryCallSite& callSite, ServiceProviderEngineScope& scope) override;

    // Raises the invalid-cast error when the object is not a serviceType.
    static void ValidateServiceImplementation(Type serviceType, const ObjectRef& implementation);

private:
    ObjectRef ResolveEntity(const ServiceEntityPtr& entity, ServiceProviderEngineScope& scope);
    ObjectRef ResolveCached(const ScopedCallSite& callSite, ServiceProviderEngineScope& cacheScope);
};

}  // namespace Modules::Trellon::Ioc
