/*
 * Registers the result service under its interface and builds it from the services passed in. The
 * event service parameter has no name because the body does not read it, yet callers must still
 * supply an argument for it.
 */
#include "services/Legacy/ResultService.h"

#include "services/DataHub/DataHub.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(ResultService) {
    r.Name("Vexo.Services.ResultService").Interface<IResultService>();
}

ResultService::ResultService(std::shared_ptr<ILevelService> levelService,
                             std::shared_ptr<ICurrencyService> currencyService,
                             std::shared_ptr<Sprocklet::Services::Events::IGameEventService>,
                             std::shared_ptr<IPlayerDataService> playerDataService)
    : levelService(std::move(levelService)),
      currencyService(std::move(currencyService)),
      playerDataService(std::move(playerDataService)) {
    // Construction loads the data hub, as the older result screens expected it loaded.
    Sprocklet::Data::DataHub::Instance();
}

}  // namespace Vexo::Services
