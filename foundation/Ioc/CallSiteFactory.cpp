/*
 * Turns a registered entity into a call site, the object that stands for how its instance is
 * obtained, and wraps it by lifetime. An instance or a factory is wrapped directly; for a type,
 * CreateConstructorCallSite picks a constructor by testing which parameters the engine can supply.
 * Each test asks the engine for the parameter's own call site and passes on the same
 * CallSiteChain. The chain therefore holds the types now being built, and meeting one of them
 * again is a cycle.
 */
#include "foundation/Ioc/CallSiteFactory.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceProviderEngine.h"
#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

using Messages = ServiceProviderUtilities;

// The stored number lets the message list the path in order. If A needs B and B needs A, A gets 0
// and B gets 1, and the second Add of A throws with the path A -> B -> A.
void CallSiteChain::Add(engine::TypeId type) {
    if (services.count(type)) {
        std::vector<std::pair<int, engine::TypeId>> ordered;
        for (const auto& [t, o] : services) ordered.emplace_back(o, t);
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string message = Messages::Format(Messages::CircularDependencyExceptionMessageFormat, type.DisplayName());
        message += "\n";
        for (const auto& entry : ordered) message += entry.second.DisplayName() + " ->\n";
        message += type.DisplayName();
        throw engine::InvalidOperationException(message);
    }
    services[type] = order++;
}

CallSitePtr CallSiteFactory::CreateCallSite(ServiceProviderEngine& engine, const ServiceEntity& entity,
                                            ServiceProviderEngineScope& scope, CallSiteChain* chain) const {
    CallSitePtr callSite;
    // An instance wins over a factory, and a factory over a type.
    if (entity.ImplementationInstance)
        callSite = std::make_shared<ConstantCallSite>(entity.ImplementationInstance);
    else if (entity.ImplementationFactory)
        callSite = std::make_shared<FactoryCallSite>(entity.ImplementationFactory);
    else if (entity.ImplementationType.IsValid())
        callSite = CreateConstructorCallSite(engine, entity.ImplementationType, scope, chain);
    else
        throw engine::InvalidOperationException("Invalid service descriptor.");
    // The implementation type is the cache key, so two entities with the same class get the same
    // key whatever service they are registered for.
    return ApplyLifetime(std::move(callSite), entity.ImplementationType, entity.Lifetime);
}

CallSitePtr CallSiteFactory::ApplyLifetime(CallSitePtr callSite, engine::TypeId cacheKey, ServiceLifetime lifetime) {
    // A registered instance is never cached in a scope and never disposed by the container.
    if (callSite->Kind() == CallSiteKind::Constant) return callSite;
    switch (lifetime) {
        case ServiceLifetime::Singleton:
            return std::make_shared<SingletonCallSite>(std::move(callSite), cacheKey);
        case ServiceLifetime::Scoped:
            return std::make_shared<ScopedCallSite>(std::move(callSite), cacheKey);
        case ServiceLifetime::Transient:
            return std::make_shared<TransientCallSite>(std::move(callSite));
    }
    throw engine::ArgumentOutOfRangeException("descriptorLifetime");
}

CallSitePtr CallSiteFactory::CreateConstructorCallSite(ServiceProviderEngine& engine, engine::TypeId implementationType,
                                                       ServiceProviderEngineScope& scope, CallSiteChain* chain) const {
    const auto& declared = implementationType.Info().Constructors();
    if (declared.empty())
        throw engine::InvalidOperationException(
            Messages::Format(Messages::NoConstructorMatchExceptionMessage, implementationType.DisplayName()));
    // With nothing to inject there is no dependency to follow, so the type needs no place in the
    // chain.
    if (declared.size() == 1 && declared.front().parameters.empty())
        return std::make_shared<ActivatorCallSite>(implementationType, &declared.front());

    std::vector<const engine::ConstructorInfo*> constructors;
    for (const auto& c : declared) constructors.push_back(&c);
    // Most parameters first; equal counts keep their declaration order.
    std::stable_sort(constructors.begin(), constructors.end(),
                     [](const auto* a, const auto* b) { return a->parameters.size() > b->parameters.size(); });

    // A call without a chain starts a new one; a nested call must share its caller's, or a cycle
    // through it would go unnoticed.
    CallSiteChain ownChain;
    CallSiteChain& activeChain = chain ? *chain : ownChain;
    activeChain.Add(implementationType);

    // When defaults may be injected, a missing service rules out no constructor, so the one with
    // the most parameters is chosen.
    const bool requireServiceExistence = !engine.Options.AllowToInjectDefaults;
    const engine::ConstructorInfo* chosen = nullptr;
    for (const engine::ConstructorInfo* candidate : constructors) {
        if (!GetServiceTypes(engine, *candidate, scope, activeChain, requireServiceExistence)) continue;
        if (!chosen) {
            chosen = candidate;
            continue;
        }
        const auto& chosenTypes = chosen->parameters;
        // Two usable constructors are ambiguous unless the later one adds no new type: with (A, B)
        // chosen, (A) and () pass, while (C) throws if C is available too.
        const bool isSubset =
            std::all_of(candidate->parameters.begin(), candidate->parameters.end(), [&](engine::TypeId t) {
                return std::find(chosenTypes.begin(), chosenTypes.end(), t) != chosenTypes.end();
            });
        if (!isSubset)
            throw engine::InvalidOperationException(
                Messages::Format(Messages::AmbiguousConstructorExceptionMessage, implementationType.DisplayName()) +
                "\n" + chosen->Signature() + "\n" + candidate->Signature());
    }
    if (!chosen)
        throw engine::InvalidOperationException(
            Messages::Format(Messages::UnableToActivateTypeExceptionMessage, implementationType.DisplayName()));
    // The chain is the current path, not a list of visited types: B and C may both need A, so A
    // leaves once it is resolved.
    activeChain.Remove(implementationType);
    return std::make_shared<ConstructorCallSite>(chosen);
}

bool CallSiteFactory::GetServiceTypes(ServiceProviderEngine& engine, const engine::ConstructorInfo& constructor,
                                      ServiceProviderEngineScope& scope, CallSiteChain& chain,
                                      bool requireServiceExistence) const {
    for (engine::TypeId parameterType : constructor.parameters) {
        // Building the parameters' call sites is what detects cycles, so every one is tested.
        const bool found = CheckCircularDependency(engine, parameterType, engine::TypeId(), scope, chain, false);
        if (!found && requireServiceExistence) return false;
    }
    return true;
}

bool CallSiteFactory::CheckCircularDependency(ServiceProviderEngine& engine, engine::TypeId serviceType,
                                              engine::TypeId clientType, ServiceProviderEngineScope& scope,
                                              CallSiteChain& chain, bool throwIfServiceNotFound) const {
    const auto collection = engine.GetServiceEntityCollection(serviceType);
    if (!collection.Empty()) {
        // Only the last registration is tested. The returned call site is not used here; a cycle
        // shows itself as an exception from the chain.
        engine.GetServiceCallSite(collection.Last(), scope, &chain);
        return true;
    }
    // A collection parameter also counts as found when its element type has registrations. All of
    // them are built, because a cycle may lie behind any one.
    if (engine::TypeId element = ServiceProviderUtilities::CollectionElementType(serviceType); element.IsValid()) {
        const auto elements = engine.GetServiceEntityCollection(element);
        if (!elements.Empty()) {
            for (const auto& entity : elements.Entities()) engine.GetServiceCallSite(entity, scope, &chain);
            return true;
        }
    }
    if (throwIfServiceNotFound)
        throw engine::InvalidOperationException(Messages::Format(Messages::CannotResolveServiceExceptionMessage,
                                                                 serviceType.FullName(), clientType.FullName()));
    return false;
}

}  // namespace Modules::Trellon::Ioc
