#pragma once
// An outside SDK wrapper that ServicesInitializer starts. It reports its start-up result through
// OnServiceInitialized, from any thread.
#include "engine/core/meta/Event.h"
#include "foundation/Initialization/InitializationStatus.h"

namespace Modules::General::ServicesInitialization {

class IInitializable {
public:
    virtual ~IInitializable() = default;

    engine::Event<IInitializable&, InitializationStatus> OnServiceInitialized;

    // True asks for the start on a worker task.
    virtual bool IsAsyncInitializationEnabled() const = 0;
    // The part of the start that must run on the main thread before the worker task.
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual void Initialize() = 0;
};

}  // namespace Modules::General::ServicesInitialization
