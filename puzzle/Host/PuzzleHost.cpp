/*
 * Looks the host up in the container on each call and keeps no copy of its own.
 */
#include "puzzle/Host/PuzzleHost.h"

#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

std::shared_ptr<IPuzzleHost> PuzzleHost::Get() {
    return Modules::Trellon::Ioc::GetService<IPuzzleHost>(Vexo::Services::ServicesHub::Instance().Container());
}

}  // namespace Sprocklet::Pipes
