/*
 * Makes one decision from the A/B service found in the given container and reports it through
 * exactly one of the two callbacks, if that callback is set.
 */
#include "foundation/Abstraction/RemoteAvailabilityService.h"

#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceProviderExtension.h"

namespace Modules::General::Abstraction {

ENGINE_REGISTER_TYPE(RemoteAvailabilityService) {
    r.Name("Modules.General.Abstraction.RemoteAvailabilityService")
        .Interface<InitializationQueue::IInitializableService>()
        .StartUp(3);
}

void RemoteAvailabilityService::InitializeService(Trellon::Ioc::IServiceContainer& container,
                                                  CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    auto abTests = Trellon::Ioc::GetService<IAbTestService>(container);
    auto data = abTests ? abTests->GetTestData<RemoteAvailabilityAbTestData>() : nullptr;
    // Missing information counts as permission: without the service, or without this data,
    // start-up completes. Only data that is present with IsApplicationEnabled false blocks the
    // game.
    if (!abTests || !data || data->IsApplicationEnabled) {
        if (onCompleteCallback) onCompleteCallback();
        return;
    }
    // The popup is optional; without its service the failure is still logged and reported.
    if (auto popups = Services::SystemPopupService<ISystemPopupService>())
        popups->ShowPopupWithoutButtons(UnavailableHeader, UnavailableMessage);
    engine::Log::Error("Application is not allowed to run");
    if (onErrorCallback) onErrorCallback(*this, ServicesInitialization::InitializationStatus::Failed);
}

}  // namespace Modules::General::Abstraction
