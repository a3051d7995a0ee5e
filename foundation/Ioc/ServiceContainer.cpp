/*
 * Builds the engine that the container's other methods forward to, once the requested mode is
 * known to be supported.
 */
#include "foundation/Ioc/ServiceContainer.h"

#include "engine/core/base/Exceptions.h"

namespace Modules::Trellon::Ioc {

ServiceContainer::ServiceContainer(const ServiceContainerOptions& options) {
    if (options.Mode != ServiceContainerMode::RuntimeMultiThread) throw engine::NotSupportedException("Mode");
    engine_ = std::make_shared<ServiceProviderEngine>(options);
}

}  // namespace Modules::Trellon::Ioc
