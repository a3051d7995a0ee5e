#pragma once
// Skin prizes: data assets holding one plumber skin, hose connector or pet each, listed by
// resource path in the shop data. Giving one unlocks it in the shop and selects it.
#include "services/Common/EnumNames.h"
#include "services/Rewards/IRewardItem.h"
#include "services/Rewards/RewardItemTypesPicker.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Data::Shop::RewardItem {

// Shared by the three kinds.
bool GiveSkin(const std::shared_ptr<Vexo::Services::InventoryItem>& item);
std::shared_ptr<engine::render::Sprite> SkinIcon(Vexo::Services::InventoryItemType type, const std::string& skinName,
                                                 bool unknown);

template <class E, Vexo::Services::InventoryItemType Type>
class SkinRewardItemAsset : public IRewardItem {
public:
    E GetSkinType() const { return skinType; }

    int RewardAmount() const override { return 1; }
    // The shop icon of the skin, through the hub's asset services (null when the sprite is missing).
    std::shared_ptr<engine::render::Sprite> GetIcon() const override { return SkinIcon(Type, SkinName(), false); }
    // The not-yet-owned look of the same skin.
    std::shared_ptr<engine::render::Sprite> GetIconUnknown() const { return SkinIcon(Type, SkinName(), true); }
    std::shared_ptr<Vexo::Services::InventoryItem> CreateInventoryItem() const override {
        return std::make_shared<Vexo::Services::InventoryItem>(Type, skinType, false);
    }
    // The item type's name ("Plumber", "Connector", "Pet").
    std::string GetRewardName() const override { return CreateInventoryItem()->ToString(); }
    // Unlocks the skin with selection; whether an entry was unlocked.
    bool TryGive() override;

    E skinType{};

private:
    std::string SkinName() const { return Vexo::Services::EnumName(skinType); }
};

template <class E, Vexo::Services::InventoryItemType Type>
bool SkinRewardItemAsset<E, Type>::TryGive() {
    return GiveSkin(CreateInventoryItem());
}

// Each kind offers the data editor its choice of skin values (RewardItemTypesPicker).
class PlumberSkinRewardItemAsset
    : public SkinRewardItemAsset<Sprocklet::Upgrade::PlumberSkinType, Vexo::Services::InventoryItemType::Plumber> {
public:
    static std::vector<Sprocklet::Upgrade::PlumberSkinType> GetPlumberSkinTypes() {
        return RewardItemTypesPicker::GetPlumberSkinTypes();
    }
};
class ConnectorRewardItemAsset
    : public SkinRewardItemAsset<Sprocklet::Upgrade::ConnectorType, Vexo::Services::InventoryItemType::Connector> {
public:
    static std::vector<Sprocklet::Upgrade::ConnectorType> GetConnectorSkinTypes() {
        return RewardItemTypesPicker::GetConnectorSkinTypes();
    }
};
class PetRewardItemAsset
    : public SkinRewardItemAsset<Sprocklet::Upgrade::PetType, Vexo::Services::InventoryItemType::Pet> {
public:
    static std::vector<Sprocklet::Upgrade::PetType> GetPetSkinTypes() {
        return RewardItemTypesPicker::GetPetSkinTypes();
    }
};

ENGINE_DECLARE_TYPE(PlumberSkinRewardItemAsset);
ENGINE_DECLARE_TYPE(ConnectorRewardItemAsset);
ENGINE_DECLARE_TYPE(PetRewardItemAsset);

}  // namespace Sprocklet::Data::Shop::RewardItem
