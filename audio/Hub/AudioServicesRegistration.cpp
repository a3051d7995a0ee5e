/*
 * Adds the sound and vibration services to the locator's container, pairing each implementation
 * and its interface with a function that fetches the constructor arguments from the provider it is
 * called with.
 */
#include "audio/Hub/AudioServicesRegistration.h"

#include "audio/Services/SoundsServiceImpl.h"
#include "audio/Services/VibrationService.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"

namespace Vexo::Services {

namespace Ioc = Modules::Trellon::Ioc;
using Sprocklet::Services::Events::IGameEventService;

namespace {

// Stateless factories looking their arguments up with the optional lookup, in the listed order.
std::shared_ptr<VibrationService> MakeVibrationService(Ioc::IServiceProvider& provider) {
    return std::make_shared<VibrationService>(Ioc::GetService<IPrefsService>(provider));
}

// The named locals fix the lookup order; as direct arguments of make_shared, the two lookups could
// run in either order.
std::shared_ptr<SoundsServiceImpl> MakeSoundsService(Ioc::IServiceProvider& provider) {
    auto prefs = Ioc::GetService<IPrefsService>(provider);
    auto events = Ioc::GetService<IGameEventService>(provider);
    return std::make_shared<SoundsServiceImpl>(std::move(prefs), std::move(events));
}

}  // namespace

// The container receives plain function pointers, so the factories keep no reference to the hub.
void RegisterAudioServices(ServicesHub& hub) {
    Ioc::AddSingletonService<VibrationService, IVibrationService>(
        hub.Container(), Ioc::TypedFactory<VibrationService>(&MakeVibrationService));
    Ioc::AddSingletonService<SoundsServiceImpl, ISoundsService>(
        hub.Container(), Ioc::TypedFactory<SoundsServiceImpl>(&MakeSoundsService));
}

}  // namespace Vexo::Services
