#pragma once
// Effect, skin, icon and popup blueprints and sprites by game vocabulary (ServicesHub::AssetServices).
#include "engine/core/meta/TypeRegistry.h"
#include "services/Assets/PopupAssetService.h"
#include "services/Assets/SkinAssetServices.h"
#include "services/Assets/VFXAssetService.h"

namespace Vexo::Services {

class IAssetServices {
public:
    virtual ~IAssetServices() = default;
    virtual PopupAssetService& Popups() = 0;
    virtual ShopAssetService& Shop() = 0;
    virtual Vexo::Services::PlumberSkinAssetService& PlumberSkinAssetService() = 0;
    virtual Vexo::Services::ConnectorSkinAssetService& ConnectorSkinAssetService() = 0;
    virtual Vexo::Services::PetSkinAssetService& PetSkinAssetService() = 0;
    virtual VFXAssetService& VFXService() = 0;
    // Empties the services' blueprint pool.
    virtual void Clean() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IAssetServices) {
    r.Name("Vexo.Services.IAssetServices").AsInterface();
}

}  // namespace Vexo::Services
