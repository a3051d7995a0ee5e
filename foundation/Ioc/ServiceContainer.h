#pragma once
// The inversion-of-control container: services are registered once under their implementation type,
// bound to abstractions, and looked up through them.
#include <memory>

#include "foundation/Ioc/ServiceProviderEngine.h"

namespace Modules::Trellon::Ioc {

class ServiceContainer final : public IServiceContainer {
public:
    // Any mode but RuntimeMultiThread is refused with a not-supported error "Mode".
    explicit ServiceContainer(const ServiceContainerOptions& options = ServiceContainerOptions::Default());

    int Count() const override { return engine_->Count(); }
    void AddService(const IServiceDescriptor& descriptor) override { engine_->AddService(descriptor); }
    bool RemoveService(const IServiceDescriptor& descriptor) override { return engine_->RemoveService(descriptor); }
    bool ContainsImplementation(engine::TypeId implementationType) const override {
        return engine_->ContainsImplementation(implementationType);
    }
    engine::ObjectPtr GetService(engine::TypeId serviceType) override { return engine_->GetService(serviceType); }
    std::shared_ptr<IServiceScope> CreateScope() override { return engine_->CreateScope(); }
    void Dispose() override { engine_->Dispose(); }

    ServiceProviderEngine& Engine() { return *engine_; }

private:
    std::shared_ptr<ServiceProviderEngine> engine_;
};

}  // namespace Modules::Trellon::Ioc
