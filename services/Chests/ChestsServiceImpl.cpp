/*
 * Builds both chests over one shop, one preferences service and the data hub's chests data, and
 * registers the class as the IChestsService implementation.
 */
#include "services/Chests/ChestsServiceImpl.h"

#include "engine/core/base/Exceptions.h"
#include "services/DataHub/DataHub.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(ChestsServiceImpl) {
    r.Name("Vexo.Services.ChestsServiceImpl").Interface<IChestsService>();
}

namespace {
IShopService& Required(const std::shared_ptr<IShopService>& shop) {
    if (!shop) throw engine::ArgumentNullException("shopService");
    return *shop;
}
}  // namespace

// The shop member is declared first and so is initialised first; the parameter is empty after the
// move, which is why the chests take this->shopService.
ChestsServiceImpl::ChestsServiceImpl(std::shared_ptr<IPrefsService> prefsService,
                                     std::shared_ptr<IShopService> shopService)
    : shopService(std::move(shopService)),
      nineChests(prefsService, Required(this->shopService), Sprocklet::Data::DataHub::Instance()->Chests<ChestsData>()),
      singleChest(Required(this->shopService), prefsService,
                  Sprocklet::Data::DataHub::Instance()->Chests<ChestsData>()) {}

}  // namespace Vexo::Services
