#pragma once
// The prize logic of the two chest screens: the nine-chest room and the single chest.
#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

class NineChests;
class SingleChest;

class IChestsService {
public:
    virtual ~IChestsService() = default;
    virtual Vexo::Services::NineChests& NineChests() = 0;
    virtual Vexo::Services::SingleChest& SingleChest() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IChestsService) {
    r.Name("Vexo.Services.IChestsService").AsInterface();
}

}  // namespace Vexo::Services
