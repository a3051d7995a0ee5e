/*
 * Models a service's construction as nested nodes that a visitor executes. A source node
 * (constant, factory, activator or constructor) yields an object, while a lifetime node (scoped,
 * singleton or transient) holds one inner node and marks how its result is kept. Accept hands the
 * node to the visitor method for its kind together with the scope, so nodes carry the data and the
 * visitor the behaviour. Nodes are shared through pointers to const and keep no per-lookup state,
 * so the same node can serve many scopes. CallSiteChain plays no part in execution; it tracks
 * types while nodes are being built.
 */
#pragma once
// Call sites: the recipe, built once per registered service, that says where its instance comes from
// (a given object, a factory, a constructor) and how it is cached (singleton, scoped, transient).
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Ioc/IServiceContainer.h"

namespace Modules::Trellon::Ioc {

enum class CallSiteKind : int32_t {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6,
};

class ServiceProviderEngineScope;
class ICallSiteVisitor;

// Accept is the double dispatch: the node's class picks the visitor method, so callers need
// neither a switch on Kind nor a cast. A new kind of node needs an enum value, a visitor method
// and an implementation of that method in each visitor.
class ICallSite {
public:
    virtual ~ICallSite() = default;
    virtual CallSiteKind Kind() const = 0;
    virtual engine::ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const = 0;
};

using CallSitePtr = std::shared_ptr<const ICallSite>;

class ConstantCallSite;
class FactoryCallSite;
class ActivatorCallSite;
class ConstructorCallSite;
class ScopedCallSite;
class SingletonCallSite;
class TransientCallSite;

class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;
    virtual engine::ObjectPtr VisitTransientCallSite(const TransientCallSite& callSite,
                                                     ServiceProviderEngineScope& scope) = 0;
    virtual engine::ObjectPtr VisitScopedCallSite(const ScopedCallSite& callSite,
                                                  ServiceProviderEngineScope& scope) = 0;
    virtual engine::ObjectPtr VisitSingletonCallSite(const SingletonCallSite& callSite,
                                                     ServiceProviderEngineScope& scope) = 0;
    virtual engine::ObjectPtr VisitActivatorCallSite(const ActivatorCallSite& callSite,
                                                     ServiceProviderEngineScope& scope) = 0;
    virtual engine::ObjectPtr VisitConstructorCallSite(const ConstructorCallSite& callSite,
                                                       ServiceProviderEngineScope& scope) = 0;
    virtual engine::ObjectPtr VisitConstantCallSite(const ConstantCallSite& callSite,
                                                    ServiceProviderEngineScope& scope) = 0;
    virtual engine::ObjectPtr VisitFactoryCallSite(const FactoryCallSite& callSite,
                                                   ServiceProviderEngineScope& scope) = 0;
};

// Running it builds nothing: every visit returns this same object.
class ConstantCallSite : public ICallSite {
public:
    explicit ConstantCallSite(engine::ObjectPtr instance) : implementationInstance(std::move(instance)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitConstantCallSite(*this, s);
    }
    engine::ObjectPtr implementationInstance;
};

class FactoryCallSite : public ICallSite {
public:
    explicit FactoryCallSite(ServiceFactory factory) : implementationFactory(std::move(factory)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitFactoryCallSite(*this, s);
    }
    ServiceFactory implementationFactory;
};

// Holds a constructor that takes no arguments, so running it needs no lookups and the scope goes
// unused.
class ActivatorCallSite : public ICallSite {
public:
    ActivatorCallSite(engine::TypeId type, const engine::ConstructorInfo* constructor)
        : implementationType(type), constructorInfo(constructor) {}
    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitActivatorCallSite(*this, s);
    }
    engine::TypeId implementationType;
    const engine::ConstructorInfo* constructorInfo;  // the parameterless one; type records live for the run
};

class ConstructorCallSite : public ICallSite {
public:
    // The constructor must not be null, since its parameter list is read here. The list is copied,
    // and its order must stay that of the parameters because arguments are passed by position.
    explicit ConstructorCallSite(const engine::ConstructorInfo* constructor)
        : constructorInfo(constructor), serviceTypes(constructor->parameters) {}
    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitConstructorCallSite(*this, s);
    }
    const engine::ConstructorInfo* constructorInfo;
    std::vector<engine::TypeId> serviceTypes;
};

// Caches the inner node's result in the scope it is resolved in. CacheKey, not the node itself,
// identifies the cached instance, so two nodes with the same key in one scope share whichever
// instance was stored first.
class ScopedCallSite : public ICallSite {
public:
    ScopedCallSite(CallSitePtr inner, engine::TypeId cacheKey) : CallSite(std::move(inner)), CacheKey(cacheKey) {}
    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitScopedCallSite(*this, s);
    }
    CallSitePtr CallSite;
    engine::TypeId CacheKey;
};

// Derives from ScopedCallSite to reuse its fields and the resolver's caching code, which takes a
// ScopedCallSite. A cast to ScopedCallSite therefore also matches singletons; use Kind to tell
// them apart.
class SingletonCallSite : public ScopedCallSite {
public:
    using ScopedCallSite::ScopedCallSite;
    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    // Without this override a singleton would be visited as a scoped node and cached once per
    // scope instead of once in the root scope.
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitSingletonCallSite(*this, s);
    }
};

// Has no cache key because its result is not cached; the wrapper gives the visitor a place to
// capture the new instance for disposal.
class TransientCallSite : public ICallSite {
public:
    explicit TransientCallSite(CallSitePtr inner) : CallSite(std::move(inner)) {}
    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    engine::ObjectPtr Accept(ICallSiteVisitor& v, ServiceProviderEngineScope& s) const override {
        return v.VisitTransientCallSite(*this, s);
    }
    CallSitePtr CallSite;
};

// The implementation types whose constructor call sites are being built in one lookup.
class CallSiteChain {
public:
    // Raises the circular-dependency error when the type is already in the chain.
    void Add(engine::TypeId type);
    // Once removed, a type can be added again, so two sibling parameters needing the same type are
    // not mistaken for a cycle. Removing an absent type does nothing, and order is left unchanged.
    void Remove(engine::TypeId type) { services.erase(type); }

private:
    int order = 0;
    std::map<engine::TypeId, int> services;
};

}  // namespace Modules::Trellon::Ioc
