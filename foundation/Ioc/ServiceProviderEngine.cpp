/*
 * Keeps the registration tables and answers lookups from them. A registration is stored by
 * implementation type, in registration order and under each bound abstraction, and mutex_ guards
 * these three tables so that they change together. A lookup goes from GetService to the call site
 * resolver; GetServiceEntityCollection gives the services of an abstraction, and
 * GetServiceCallSite gives an entity's recipe, built under that entity's own lock instead of
 * mutex_. Dispose sets a flag that makes later registration, removal, lookup and scope creation
 * throw.
 */
#include "foundation/Ioc/ServiceProviderEngine.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceDescriptor.h"
#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

using Messages = ServiceProviderUtilities;

namespace {
engine::ObjectDisposedException Disposed(const char* objectName) {
    return engine::ObjectDisposedException(std::string("Cannot access a disposed object.\nObject name: '") +
                                           objectName + "'.");
}
}  // namespace

ENGINE_REGISTER_TYPE(ServiceProviderEngine) {
    r.Name("Modules.Trellon.Ioc.ServiceProviderEngine").Interface<IServiceContainer>().NoPublicConstructor();
}

ServiceProviderEngine::ServiceProviderEngine(const ServiceContainerOptions& options) : Options(options) {
    // Unlike the scopes from CreateScope, the root scope gets no owning pointer: the engine owns
    // it, and a pointer back would keep both alive.
    rootScope_ = std::make_unique<ServiceProviderEngineScope>(*this);
    // The engine answers for the three built-in abstractions; it is not owned through them.
    auto self = std::shared_ptr<ServiceProviderEngine>(std::shared_ptr<void>(), this);
    // The pointer has an empty owner, so storing it in the tables creates no ownership cycle, and
    // shared_from_this would not work yet inside the constructor.
    AddBuiltIn(engine::TypeOf<IServiceProvider>(),
               engine::ObjectPtr::From(std::static_pointer_cast<IServiceProvider>(self)));
    AddBuiltIn(engine::TypeOf<IServiceContainer>(),
               engine::ObjectPtr::From(std::static_pointer_cast<IServiceContainer>(self)));
    AddBuiltIn(engine::TypeOf<IServiceScopeFactory>(),
               engine::ObjectPtr::From(std::static_pointer_cast<IServiceScopeFactory>(self)));
}

ServiceProviderEngine::~ServiceProviderEngine() = default;

// The abstraction doubles as the implementation type, so each built-in counts as a registration
// and a new engine reports a Count of 3.
void ServiceProviderEngine::AddBuiltIn(engine::TypeId abstraction, engine::ObjectPtr engine) {
    ServiceDescriptor<> descriptor(ServiceLifetime::Singleton, abstraction, {ServiceBinding{abstraction}});
    auto entity = std::make_shared<ServiceEntity>(descriptor);
    // Setting the call site now means GetServiceCallSite returns it at once and never asks
    // callSiteFactory_ to build one for an interface.
    entity->SetCallSite(std::make_shared<ConstantCallSite>(std::move(engine)));
    implementations_[abstraction] = entity;
    implementationOrder_.push_back(entity);
    bindings_[abstraction] = ServiceEntityCollection().Add(entity, ServiceBindingOptions::None);
    count_.store(static_cast<int>(implementations_.size()));
}

void ServiceProviderEngine::ThrowIfDisposed() const {
    if (isDisposed_.load()) throw Disposed("IServiceContainer");
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    auto entity = std::make_shared<ServiceEntity>(descriptor);
    if (!entity->ImplementationType.IsValid()) throw engine::ArgumentNullException("key");

    std::lock_guard lock(mutex_);
    if (implementations_.count(entity->ImplementationType))
        throw engine::InvalidOperationException(
            Messages::Format(Messages::CannotAddServiceExceptionMessage, entity->ImplementationType.DisplayName()));

    // Compute every new collection first, so that a refusal leaves both tables untouched.
    std::vector<std::pair<engine::TypeId, ServiceEntityCollection>> updates;
    updates.reserve(entity->Bindings.size());
    for (const auto& binding : entity->Bindings) {
        auto it = bindings_.find(binding.type);
        // A type bound twice in one descriptor is checked twice against the same stored
        // collection, and the last result is the one kept, so the entity appears once in it.
        const ServiceEntityCollection current = it == bindings_.end() ? ServiceEntityCollection() : it->second;
        updates.emplace_back(binding.type, current.CheckAndAdd(entity, binding));
    }
    for (auto& [type, collection] : updates) bindings_[type] = std::move(collection);
    implementations_[entity->ImplementationType] = entity;
    implementationOrder_.push_back(entity);
    count_.store(static_cast<int>(implementations_.size()));
}

bool ServiceProviderEngine::ContainsImplementation(engine::TypeId implementationType) const {
    std::lock_guard lock(mutex_);
    return implementations_.count(implementationType) != 0;
}

bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    std::lock_guard lock(mutex_);
    auto found = implementations_.find(descriptor.ImplementationType());
    if (found == implementations_.end()) return false;
    // Copied out because it is still needed for the order list after the table entry is erased.
    ServiceEntityPtr entity = found->second;
    if (!entity->EqualsTo(descriptor)) return false;
    for (const auto& binding : entity->Bindings) {
        auto it = bindings_.find(binding.type);
        if (it == bindings_.end()) continue;
        ServiceEntityCollection shrunk = it->second.Remove(entity);
        if (shrunk.Empty())
            bindings_.erase(it);
        else
            it->second = std::move(shrunk);
    }
    implementations_.erase(found);
    implementationOrder_.erase(std::find(implementationOrder_.begin(), implementationOrder_.end(), entity));
    count_.store(static_cast<int>(implementations_.size()));
    // The scope caches keep their instances: the cache key is the implementation type, so a later
    // registration of the same type is answered with the instance cached for the removed one.
    return true;
}

engine::ObjectPtr ServiceProviderEngine::GetService(engine::TypeId serviceType) {
    return GetService(serviceType, *rootScope_);
}

engine::ObjectPtr ServiceProviderEngine::GetService(engine::TypeId serviceType, ServiceProviderEngineScope& scope) {
    ThrowIfDisposed();
    return callSiteResolver_.Resolve(serviceType, scope);
}

std::shared_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    ThrowIfDisposed();
    // The scope keeps the engine alive.
    return std::make_shared<ServiceProviderEngineScope>(*this, shared_from_this());
}

void ServiceProviderEngine::Dispose() {
    // The flag goes first, so a service that calls GetService while the root scope is being
    // disposed gets the disposed error.
    isDisposed_.store(true);
    rootScope_->Dispose();
}

// An abstraction without services is stored as an empty collection, which AddService later
// replaces. The copy returned stays as it was at the time of the call, whatever is registered
// afterwards.
ServiceEntityCollection ServiceProviderEngine::GetServiceEntityCollection(engine::TypeId abstractionType) {
    std::lock_guard lock(mutex_);
    if (auto it = bindings_.find(abstractionType); it != bindings_.end()) return it->second;
    ServiceEntityCollection collection;
    for (const auto& entity : implementationOrder_)
        if (entity->ContainsServiceAbstraction(abstractionType))
            collection = collection.CheckAndAdd(entity, abstractionType);
    bindings_[abstractionType] = collection;
    return collection;
}

// Checks before and after locking: the first check spares the lock once the recipe exists, and the
// second catches a thread that waited while another built it. The mutex is recursive, so building
// that comes back to the same entity on the same thread does not block itself.
CallSitePtr ServiceProviderEngine::GetServiceCallSite(const ServiceEntityPtr& entity, ServiceProviderEngineScope& scope,
                                                      CallSiteChain* chain) {
    if (auto callSite = entity->CallSite()) return callSite;
    std::lock_guard lock(entity->Mutex());
    if (auto callSite = entity->CallSite()) return callSite;
    auto callSite = callSiteFactory_.CreateCallSite(*this, *entity, scope, chain);
    // Reached only if building succeeded; after an exception the call site stays empty and the
    // next lookup tries again.
    entity->SetCallSite(callSite);
    return callSite;
}

}  // namespace Modules::Trellon::Ioc
