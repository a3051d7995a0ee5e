#pragma once
// The game's asset services: owns the six sub-services and the pool they could share. The sub-services
// are built without the pool, so every request loads from the resource folder again (the content cache
// still shares the loaded asset).
#include <memory>

#include "services/Assets/IAssetServices.h"

namespace Vexo::Services {

class AssetServices : public IAssetServices {
public:
    AssetServices();

    PopupAssetService& Popups() override { return popups; }
    ShopAssetService& Shop() override { return shop; }
    Vexo::Services::PlumberSkinAssetService& PlumberSkinAssetService() override { return plumberSkins; }
    Vexo::Services::ConnectorSkinAssetService& ConnectorSkinAssetService() override { return connectorSkins; }
    Vexo::Services::PetSkinAssetService& PetSkinAssetService() override { return petSkins; }
    VFXAssetService& VFXService() override { return vfx; }
    void Clean() override { pool->UnloadAll(); }

private:
    std::shared_ptr<BlueprintPool> pool;
    PopupAssetService popups;
    ShopAssetService shop;
    Vexo::Services::PlumberSkinAssetService plumberSkins;
    Vexo::Services::ConnectorSkinAssetService connectorSkins;
    Vexo::Services::PetSkinAssetService petSkins;
    VFXAssetService vfx;
};
ENGINE_DECLARE_TYPE(AssetServices);

}  // namespace Vexo::Services
