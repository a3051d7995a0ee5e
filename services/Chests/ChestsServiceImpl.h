#pragma once
// The chests service: one nine-chest room and one single chest over the shop's reward rotation, both
// reading the data hub's chests data.
#include <memory>

#include "services/Chests/IChestsService.h"
#include "services/Chests/NineChests.h"
#include "services/Chests/SingleChest.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Services {

class ChestsServiceImpl : public IChestsService {
public:
    ChestsServiceImpl(std::shared_ptr<IPrefsService> prefsService, std::shared_ptr<IShopService> shopService);

    Vexo::Services::NineChests& NineChests() override { return nineChests; }
    Vexo::Services::SingleChest& SingleChest() override { return singleChest; }

private:
    std::shared_ptr<IShopService> shopService;  // kept alive for the two below
    Vexo::Services::NineChests nineChests;
    Vexo::Services::SingleChest singleChest;
};

ENGINE_DECLARE_TYPE(ChestsServiceImpl);

}  // namespace Vexo::Services
