#pragma once
// The single chest's prize: the next skin of its rotating skin types.
#include <memory>

#include "services/Chests/ChestsData.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

class IShopService;

class SingleChest {
public:
    // The shop outlives the chests (both belong to the hub); a null data is an empty one.
    SingleChest(IShopService& shopService, std::shared_ptr<IPrefsService> prefsService,
                std::shared_ptr<ChestsData> chestsData);

    int RewardIndex();
    void SetRewardIndex(int value);
    // The next skin of the first type (from the stored start) that has one, or null.
    std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem> GetRewardItem();

private:
    IShopService& shopService;
    std::shared_ptr<IPrefsService> prefsService;
    std::shared_ptr<ChestsData> chestsData;
};

}  // namespace Vexo::Services
