#include "foundation/Ioc/CallSiteResolver.h"

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceProviderEngine.h"
#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

using Messages = ServiceProviderUtilities;

ObjectRef CallSiteResolver::Resolve(Type serviceType, ServiceProviderEngineScope& scope) {
    auto& engine = scope.Engine;
    const auto collection = engine.GetServiceEntityCollection(serviceType);
    if (!collection.Empty()) {
        if (ObjectRef instance = ResolveEntity(collection.Last(), scope)) return instance;
    }
    if (Type element = serviceType.CollectionElementType(); !element.IsNone()) {
        const auto elements = engine.GetServiceEntityCollection(element);
        if (elements.Empty()) return {};
        std::vector<ObjectRef> items;
        for (const auto& entity : elements.Entities()) items.push_back(ResolveEntity(entity, scope));
        return serviceType.Data()->makeCollection(items);
    }
    return {};
}

ObjectRef CallSiteResolver::ResolveEntity(const ServiceEntityPtr& entity, ServiceProviderEngineScope& scope) {
    auto callSite = scope.Engine.GetServiceCallSite(entity, scope, nullptr);
    return callSite->Accept(*this, scope);
}

ObjectRef CallSiteResolver::VisitTransientCallSite(const TransientCallSite& callSite,
                                                   ServiceProviderEngineScope& scope) {
    ObjectRef instance = callSite.CallSite->Accept(*this, scope);
    if (scope.Engine.Options.CaptureDisposableTransientServices) scope.CaptureDisposable(instance);
    return instance;
}

ObjectRef CallSiteResolver::ResolveCached(const ScopedCallSite& callSite, ServiceProviderEngineScope& cacheScope) {
    std::lock_guard lock(cacheScope.Mutex());
    ObjectRef instance;
    if (cacheScope.TryGetResolved(callSite.CacheKey, instance)) return instance;
    instance = callSite.CallSite->Accept(*this, cacheScope);
    cacheScope.CaptureDisposable(instance);
    cacheScope.StoreResolved(callSite.CacheKey, instance);
    return instance;
}

ObjectRef CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& callSite, ServiceProviderEngineScope& scope) {
    return ResolveCached(callSite, scope);
}

ObjectRef CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                   ServiceProviderEngineScope& scope) {
    return ResolveCached(callSite, scope.Engine.RootScope());
}

ObjectRef CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& callSite, ServiceProviderEngineScope&) {
    return callSite.constructorInfo->invoke({});
}

ObjectRef CallSiteResolver::VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                                     ServiceProviderEngineScope& scope) {
    std::vector<ObjectRef> arguments;
    arguments.reserve(callSite.serviceTypes.size());
    for (Type type : callSite.serviceTypes) arguments.push_back(scope.Engine.GetService(type, scope));
    return callSite.constructorInfo->invoke(arguments);
}

ObjectRef CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& callSite, ServiceProviderEngineScope&) {
    return callSite.implementationInstance;
}

ObjectRef CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& callSite, ServiceProviderEngineScope& scope) {
    return callSite.implementationFactory(scope);
}

void CallSiteResolver::ValidateServiceImplementation(Type serviceType, const ObjectRef& implementation) {
    if (!implementation.Is(serviceType))
        throw engine::InvalidCastException(Messages::Format(Messages::InvalidServiceImplementationTypeExceptionMessage,
                                                            serviceType.DisplayName(),
                                                            implementation.GetType().DisplayName()));
}

}  // namespace Modules::Trellon::Ioc
