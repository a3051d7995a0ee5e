#pragma once
// A scope: caches the singleton (root scope) or scoped instances it created and disposes the
// disposable objects it captured, newest first.
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/Ioc/IServiceContainer.h"

namespace Modules::Trellon::Ioc {

class ServiceProviderEngine;

class ServiceProviderEngineScope final : public IServiceScope {
public:
    // A child scope keeps its engine alive; the root scope belongs to the engine.
    explicit ServiceProviderEngineScope(ServiceProviderEngine& engine,
                                        std::shared_ptr<ServiceProviderEngine> keepEngine = nullptr)
        : Engine(engine), keepEngine_(std::move(keepEngine)) {}

    IServiceContainer& ServiceContainer() override;
    engine::ObjectPtr GetService(engine::TypeId serviceType) override;
    // Acts only the first time.
    void Dispose() override;

    ServiceProviderEngine& Engine;

    // The lock over the cache, held while a cached instance is created.
    std::recursive_mutex& Mutex() { return mutex_; }
    bool TryGetResolved(engine::TypeId cacheKey, engine::ObjectPtr& instance) const;
    void StoreResolved(engine::TypeId cacheKey, engine::ObjectPtr instance);
    void CaptureDisposable(const engine::ObjectPtr& service);
    bool IsDisposed() const;

private:
    std::shared_ptr<ServiceProviderEngine> keepEngine_;
    mutable std::recursive_mutex mutex_;
    bool isDisposed_ = false;
    std::vector<std::shared_ptr<IDisposable>> disposables_;
    std::unordered_map<engine::TypeId, engine::ObjectPtr> resolvedServices_;
};

}  // namespace Modules::Trellon::Ioc
