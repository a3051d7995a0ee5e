#pragma once
// Answers a lookup: finds the service bound to a type (or the list of them for a collection shape)
// and executes call sites against a scope.
#include "foundation/Ioc/CallSites.h"
#include "foundation/Ioc/ServiceEntity.h"

namespace Modules::Trellon::Ioc {

class CallSiteResolver : public ICallSiteVisitor {
public:
    engine::ObjectPtr Resolve(engine::TypeId serviceType, ServiceProviderEngineScope& scope);

    engine::ObjectPtr VisitTransientCallSite(const TransientCallSite& callSite,
                                             ServiceProviderEngineScope& scope) override;
    engine::ObjectPtr VisitScopedCallSite(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope) override;
    engine::ObjectPtr VisitSingletonCallSite(const SingletonCallSite& callSite,
                                             ServiceProviderEngineScope& scope) override;
    engine::ObjectPtr VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                             ServiceProviderEngineScope& scope) override;
    engine::ObjectPtr VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                               ServiceProviderEngineScope& scope) override;
    engine::ObjectPtr VisitConstantCallSite(const ConstantCallSite& callSite,
                                            ServiceProviderEngineScope& scope) override;
    engine::ObjectPtr VisitFactoryCallSite(const FactoryCallSite& callSite, ServiceProviderEngineScope& scope) override;

    // Raises the invalid-cast error when the object is not a serviceType.
    static void ValidateServiceImplementation(engine::TypeId serviceType, const engine::ObjectPtr& implementation);

private:
    engine::ObjectPtr ResolveEntity(const ServiceEntityPtr& entity, ServiceProviderEngineScope& scope);
    engine::ObjectPtr ResolveCached(const ScopedCallSite& callSite, ServiceProviderEngineScope& cacheScope);
};

}  // namespace Modules::Trellon::Ioc
