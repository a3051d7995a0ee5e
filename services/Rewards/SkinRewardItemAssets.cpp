/*
 * Registers the three skin prize kinds as reward items and holds the calls into the services hub
 * that their shared template needs, so that the header does without the hub and shop headers.
 */
#include "services/Rewards/SkinRewardItemAssets.h"

#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/IShopService.h"

namespace Sprocklet::Data::Shop::RewardItem {

ENGINE_REGISTER_TYPE(PlumberSkinRewardItemAsset) {
    r.Name("Sprocklet.Data.Shop.RewardItem.PlumberSkinRewardItemAsset").Interface<IRewardItem>();
    r.Field("skinType", &PlumberSkinRewardItemAsset::skinType);
}
ENGINE_REGISTER_TYPE(ConnectorRewardItemAsset) {
    r.Name("Sprocklet.Data.Shop.RewardItem.ConnectorRewardItemAsset").Interface<IRewardItem>();
    r.Field("skinType", &ConnectorRewardItemAsset::skinType);
}
ENGINE_REGISTER_TYPE(PetRewardItemAsset) {
    r.Name("Sprocklet.Data.Shop.RewardItem.PetRewardItemAsset").Interface<IRewardItem>();
    r.Field("skinType", &PetRewardItemAsset::skinType);
}

std::shared_ptr<engine::render::Sprite> SkinIcon(Vexo::Services::InventoryItemType type, const std::string& skinName,
                                                 bool unknown) {
    Vexo::Services::ShopAssetService& shop = Vexo::Services::ServicesHub::Instance().AssetServices()->Shop();
    return unknown ? shop.LoadUnknownSkin(type, skinName) : shop.LoadSkin(type, skinName);
}

// True means this call made the skin owned, so an owned or uncatalogued skin gives false. A skin
// that was unlocked but could not be worn still gives true.
bool GiveSkin(const std::shared_ptr<Vexo::Services::InventoryItem>& item) {
    return Vexo::Services::ServicesHub::Instance().ShopService()->TryUnlockItem(item, true) != nullptr;
}

}  // namespace Sprocklet::Data::Shop::RewardItem
