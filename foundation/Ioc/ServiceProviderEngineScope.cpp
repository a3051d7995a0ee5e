/*
 * Resolves services for one scope and later disposes what was captured on its behalf. A lookup
 * passes to the engine together with this scope, whose cache and capture list serve that request.
 * One recursive mutex guards both and the disposed flag, so a thread already holding it through
 * Mutex() can still call the methods here.
 */
#include "foundation/Ioc/ServiceProviderEngineScope.h"

#include "engine/core/base/Exceptions.h"
#include "foundation/Ioc/ServiceHandle.h"
#include "foundation/Ioc/ServiceProviderEngine.h"

namespace Modules::Trellon::Ioc {

ENGINE_REGISTER_TYPE(ServiceProviderEngineScope) {
    r.Name("Modules.Trellon.Ioc.ServiceProviderEngineScope").Interface<IServiceScope>().NoPublicConstructor();
}

IServiceContainer& ServiceProviderEngineScope::ServiceContainer() {
    return Engine;
}

engine::ObjectPtr ServiceProviderEngineScope::GetService(engine::TypeId serviceType) {
    if (IsDisposed())
        throw engine::ObjectDisposedException("Cannot access a disposed object.\nObject name: 'IServiceProvider'.");
    return Engine.GetService(serviceType, *this);
}

void ServiceProviderEngineScope::Dispose() {
    std::lock_guard lock(mutex_);
    if (isDisposed_) return;
    // Set before the loop, so a service whose Dispose calls back into this scope on the same
    // thread finds the flag and returns.
    isDisposed_ = true;
    // A scene object destroyed meanwhile is gone with its scene; there is nothing left to dispose.
    for (auto it = disposables_.rbegin(); it != disposables_.rend(); ++it)
        if (ServiceHandle::IsAlive(*it)) (*it)->Dispose();
    disposables_.clear();
    resolvedServices_.clear();
}

bool ServiceProviderEngineScope::IsDisposed() const {
    std::lock_guard lock(mutex_);
    return isDisposed_;
}

bool ServiceProviderEngineScope::TryGetResolved(engine::TypeId cacheKey, engine::ObjectPtr& instance) const {
    std::lock_guard lock(mutex_);
    auto it = resolvedServices_.find(cacheKey);
    // On a miss `instance` keeps the value the caller gave it.
    if (it == resolvedServices_.end()) return false;
    instance = it->second;
    return true;
}

void ServiceProviderEngineScope::StoreResolved(engine::TypeId cacheKey, engine::ObjectPtr instance) {
    std::lock_guard lock(mutex_);
    resolvedServices_[cacheKey] = std::move(instance);
}

void ServiceProviderEngineScope::CaptureDisposable(const engine::ObjectPtr& service) {
    const auto& disposable = service.As<IDisposable>();
    // Leaves out this scope itself, which would otherwise sit in its own disposal list. Both
    // addresses are compared because the IDisposable base may lie at a different address from the
    // object.
    if (!disposable || service.Get() == static_cast<const void*>(this) ||
        disposable.get() == static_cast<const IDisposable*>(this))
        return;
    std::lock_guard lock(mutex_);
    disposables_.push_back(disposable);
}

}  // namespace Modules::Trellon::Ioc
