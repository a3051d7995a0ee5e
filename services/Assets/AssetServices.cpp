/*
 * Registers the service type and creates the pool up front, because Clean uses it unchecked.
 */
#include "services/Assets/AssetServices.h"

namespace Vexo::Services {

AssetServices::AssetServices() : pool(std::make_shared<BlueprintPool>()) {}

ENGINE_REGISTER_TYPE(AssetServices) {
    r.Name("Vexo.Services.AssetServices").Interface<IAssetServices>().Constructor<>();
}

}  // namespace Vexo::Services
