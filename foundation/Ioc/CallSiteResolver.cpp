/*
 * Turns a requested type into an instance by picking a registered entity, getting its call site
 * from the engine and letting that call site call back the matching Visit method. A lifetime visit
 * runs the wrapped call site through Accept again, and a constructor visit goes back to the engine
 * for each parameter, so a lookup recurses until it reaches sources that need nothing more. The
 * resolver has no state of its own: cached instances and captured disposables belong to the scope
 * passed along.
 */
#include "foundation/Ioc/CallSiteResolver.h"

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceHandle.h"
#include "foundation/Ioc/ServiceProviderEngine.h"
#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

using Messages = ServiceProviderUtilities;

engine::ObjectPtr CallSiteResolver::Resolve(engine::TypeId serviceType, ServiceProviderEngineScope& scope) {
    // This local does not break the engine:: names below, because lookup before :: ignores
    // variables.
    auto& engine = scope.Engine;
    const auto collection = engine.GetServiceEntityCollection(serviceType);
    // A scene object destroyed since it was cached reads as nothing, never as a dangling handle.
    if (!collection.Empty()) {
        // The last entity wins when a type has several. An empty result does not end the lookup
        // but falls through to the collection case.
        if (engine::ObjectPtr instance = ServiceHandle::Live(ResolveEntity(collection.Last(), scope))) return instance;
    }
    if (engine::TypeId element = ServiceProviderUtilities::CollectionElementType(serviceType); element.IsValid()) {
        const auto elements = engine.GetServiceEntityCollection(element);
        if (elements.Empty()) return {};
        std::vector<engine::ObjectPtr> items;
        // Every entity adds one entry in collection order, so three entities give three entries
        // even when one of them is empty.
        for (const auto& entity : elements.Entities())
            items.push_back(ServiceHandle::Live(ResolveEntity(entity, scope)));
        return ServiceProviderUtilities::CreateCollection(serviceType, items);
    }
    return {};
}

engine::ObjectPtr CallSiteResolver::ResolveEntity(const ServiceEntityPtr& entity, ServiceProviderEngineScope& scope) {
    auto callSite = scope.Engine.GetServiceCallSite(entity, scope, nullptr);
    return callSite->Accept(*this, scope);
}

engine::ObjectPtr CallSiteResolver::VisitTransientCallSite(const TransientCallSite& callSite,
                                                           ServiceProviderEngineScope& scope) {
    // Nothing is looked up or stored, so each visit runs the inner call site again.
    engine::ObjectPtr instance = callSite.CallSite->Accept(*this, scope);
    if (scope.Engine.Options.CaptureDisposableTransientServices) scope.CaptureDisposable(instance);
    return instance;
}

engine::ObjectPtr CallSiteResolver::ResolveCached(const ScopedCallSite& callSite,
                                                  ServiceProviderEngineScope& cacheScope) {
    // Held while the instance is built, so two threads cannot both build it. A dependency cached
    // in the same scope locks again on this thread, so the mutex must be recursive.
    std::lock_guard lock(cacheScope.Mutex());
    engine::ObjectPtr instance;
    if (cacheScope.TryGetResolved(callSite.CacheKey, instance)) return instance;
    // Dependencies resolve in the caching scope, not the caller's, so those of a singleton come
    // from the root scope. If this throws, nothing is stored and the next lookup builds again.
    instance = callSite.CallSite->Accept(*this, cacheScope);
    cacheScope.CaptureDisposable(instance);
    cacheScope.StoreResolved(callSite.CacheKey, instance);
    return instance;
}

engine::ObjectPtr CallSiteResolver::VisitScopedCallSite(const ScopedCallSite& callSite,
                                                        ServiceProviderEngineScope& scope) {
    return ResolveCached(callSite, scope);
}

engine::ObjectPtr CallSiteResolver::VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                           ServiceProviderEngineScope& scope) {
    return ResolveCached(callSite, scope.Engine.RootScope());
}

engine::ObjectPtr CallSiteResolver::VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                                           ServiceProviderEngineScope&) {
    return callSite.constructorInfo->Invoke({});
}

engine::ObjectPtr CallSiteResolver::VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                                             ServiceProviderEngineScope& scope) {
    // Arguments follow parameter order, one for each. With two parameters and only the first
    // resolvable, the list is the first instance and an empty Any.
    std::vector<engine::Any> arguments;
    arguments.reserve(callSite.serviceTypes.size());
    for (engine::TypeId type : callSite.serviceTypes) {
        // A missing service goes in as nothing, which gives the parameter's default value.
        engine::ObjectPtr argument = scope.Engine.GetService(type, scope);
        arguments.push_back(argument ? engine::Any(std::move(argument)) : engine::Any());
    }
    return callSite.constructorInfo->Invoke(arguments);
}

engine::ObjectPtr CallSiteResolver::VisitConstantCallSite(const ConstantCallSite& callSite,
                                                          ServiceProviderEngineScope&) {
    return callSite.implementationInstance;
}

engine::ObjectPtr CallSiteResolver::VisitFactoryCallSite(const FactoryCallSite& callSite,
                                                         ServiceProviderEngineScope& scope) {
    // The factory gets the scope in use here, which is the root scope when the call site sits
    // inside a singleton.
    return callSite.implementationFactory(scope);
}

void CallSiteResolver::ValidateServiceImplementation(engine::TypeId serviceType,
                                                     const engine::ObjectPtr& implementation) {
    // An empty object fails like a wrong type, and testing it first keeps it from the
    // assignability check.
    if (!implementation || !ServiceProviderUtilities::IsAssignable(implementation.Type(), serviceType))
        throw engine::InvalidCastException(Messages::Format(Messages::InvalidServiceImplementationTypeExceptionMessage,
                                                            serviceType.DisplayName(),
                                                            implementation.Type().DisplayName()));
}

}  // namespace Modules::Trellon::Ioc
