#pragma once
// The start-up service that stops the game where remote A/B data disables it: it then shows a
// system popup and reports Failed, which stops the start-up queue. Order 3, registered under nothing.
#include "foundation/Initialization/IInitializableService.h"

namespace Modules::General::Abstraction {

class RemoteAvailabilityService : public InitializationQueue::IInitializableService {
public:
    static constexpr const char* UnavailableHeader = "Error";
    static constexpr const char* UnavailableMessage = "Sorry, this game is unavailable in your country";

    void InitializeService(Trellon::Ioc::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
};

ENGINE_DECLARE_TYPE(RemoteAvailabilityService);

}  // namespace Modules::General::Abstraction
