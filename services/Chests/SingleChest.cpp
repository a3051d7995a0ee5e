/*
 * Gives the single chest's prize through the shared skin rotation, keeping its own position in
 * preferences apart from the nine-chest room's.
 */
#include "services/Chests/SingleChest.h"

#include "services/Chests/SkinTypeRotation.h"
#include "services/Prefs/PrefsKeys.h"

namespace Vexo::Services {

using Vexo::Constants::PrefsKeys;

SingleChest::SingleChest(IShopService& shopService, std::shared_ptr<IPrefsService> prefsService,
                         std::shared_ptr<ChestsData> chestsData)
    : shopService(shopService),
      prefsService(std::move(prefsService)),
      chestsData(chestsData ? std::move(chestsData) : std::make_shared<ChestsData>()) {}

int SingleChest::RewardIndex() {
    return prefsService->GetInt(PrefsKeys::Chests::SingleChestRewardIndex, 0);
}

void SingleChest::SetRewardIndex(int value) {
    // Stored without a range check; the rotation wraps the value to the list size when it reads
    // it.
    prefsService->SetInt(PrefsKeys::Chests::SingleChestRewardIndex, value);
}

std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> SingleChest::GetRewardItem() {
    // Each call advances the stored index, so this is not a peek at the prize.
    return NextFromSkinTypes(chestsData->SingleChestSettings().Rewards(), *prefsService,
                             PrefsKeys::Chests::SingleChestRewardIndex, shopService, "SingleChest");
}

}  // namespace Vexo::Services
