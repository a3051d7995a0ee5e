#pragma once
// A service with its own start-up step. It reports through exactly one of the two callbacks, at
// once or later; the start-up queue registers it once it completes.
#include <functional>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Initialization/InitializationStatus.h"
#include "foundation/Ioc/IServiceContainer.h"

namespace Modules::General::InitializationQueue {

using ServicesInitialization::InitializationStatus;

class IInitializableService {
public:
    using CompleteCallback = std::function<void()>;
    using ErrorCallback = std::function<void(IInitializableService& service, InitializationStatus status)>;

    virtual ~IInitializableService() = default;
    // Either callback may be empty.
    virtual void InitializeService(Trellon::Ioc::IServiceContainer& container, CompleteCallback onCompleteCallback,
                                   ErrorCallback onErrorCallback) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IInitializableService) {
    r.Name("Modules.General.InitializationQueue.IInitializableService").AsInterface();
}

}  // namespace Modules::General::InitializationQueue
