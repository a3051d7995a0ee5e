#pragma once
// The game locator's sound and haptics services, registered by the runner before the first request:
// VibrationService -> IVibrationService (built with the preferences service) and SoundsServiceImpl ->
// ISoundsService (built with the preferences and game event services), each a singleton made on its
// first request.
#include "services/Hub/ServicesHub.h"

namespace Vexo::Services {

void RegisterAudioServices(ServicesHub& hub);

}  // namespace Vexo::Services
