#pragma once
// Registers the shop (IShopService) and the chests (IChestsService) into the game's service hub
// container, as factories built on first request. Their data assets are loaded by resource path
// when the factory runs.
#include "foundation/Ioc/IServiceContainer.h"

namespace Vexo::Services {

struct ShopRegistration {
    static void Register(Modules::Trellon::Ioc::IServiceContainer& container);
};

}  // namespace Vexo::Services
