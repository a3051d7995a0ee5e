#include "services/Chests/ChestsServiceImpl.h"

#include "engine/core/base/Exceptions.h"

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

ChestsServiceImpl::ChestsServiceImpl(std::shared_ptr<IPrefsService> prefsService,
                                     std::shared_ptr<IShopService> shopService, std::shared_ptr<ChestsData> chestsData)
    : shopService(std::move(shopService)),
      nineChests(prefsService, Required(this->shopService), chestsData),
      singleChest(Required(this->shopService), prefsService, chestsData) {}

}  // namespace Vexo::Services
