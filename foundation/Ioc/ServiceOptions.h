#pragma once
// The small value types of registration: lifetimes, binding options, a binding and container options.
#include <cstdint>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Trellon::Ioc {

enum class ServiceLifetime : int32_t {
    Singleton = 0,  // one instance, cached in the root scope
    Scoped = 1,     // one instance per scope
    Transient = 2,  // a new instance on every lookup
};

// Tested as a bit set: a binding is exclusive when its Exclusive bit is set.
enum class ServiceBindingOptions : int32_t {
    None = 0,
    Exclusive = 1,
    Default = 0,
};

inline bool IsExclusive(ServiceBindingOptions options) {
    return (static_cast<int32_t>(options) & static_cast<int32_t>(ServiceBindingOptions::Exclusive)) != 0;
}

enum class ServiceContainerMode : int32_t {
    RuntimeMultiThread = 0,
};

// One abstraction a service is bound to.
struct ServiceBinding {
    engine::TypeId type;
    ServiceBindingOptions options = ServiceBindingOptions::None;

    friend bool operator==(const ServiceBinding&, const ServiceBinding&) = default;
};

struct ServiceContainerOptions {
    ServiceContainerMode Mode = ServiceContainerMode::RuntimeMultiThread;
    bool CaptureDisposableTransientServices = false;
    // With defaults allowed, a constructor parameter without a service is passed as nothing.
    bool AllowToInjectDefaults = false;

    static const ServiceContainerOptions& Default() {
        static const ServiceContainerOptions options;
        return options;
    }
};

}  // namespace Modules::Trellon::Ioc
