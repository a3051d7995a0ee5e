#pragma once
// The nine-chest room's prizes: which chest holds the best prize (a weighted row, then a chest in
// it), distinct coin prizes for the other chests, and the best prize's skin-type rotation.
#include <memory>
#include <vector>

#include "services/Chests/ChestsData.h"
#include "services/Prefs/IPrefsService.h"
#include "services/Rewards/IRewardItem.h"

namespace Vexo::Services {

class IShopService;

class NineChests {
public:
    using RewardItemPtr = std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>;
    static constexpr int MaxKeysCount = 3;
    static constexpr int KeysRequiredToShowScreen = 3;

    // The shop outlives the chests (both belong to the hub); a null data is an empty one.
    NineChests(std::shared_ptr<IPrefsService> prefsService, IShopService& shopService,
               std::shared_ptr<ChestsData> chestsData);

    int BestPrizeIndex();
    void SetBestPrizeIndex(int value);
    // 3 x row + 0..2, the row drawn by the weights (ties at a boundary go to the earlier row).
    int BestPrizeOpenIndex() const;
    // The first row whose running weight reaches r, or -1 when none does.
    static int BestPrizeRow(const std::vector<float>& weights, float r);
    // `count` (clamped to 1 .. the number of prizes) distinct coin prizes in random order.
    std::vector<RewardItemPtr> GetCommonItems(int count) const;
    // One of the top coin prizes, or null when there are none.
    RewardItemPtr GetTopCommonItem() const;
    RewardItemPtr GetBestPrize();

private:
    static constexpr int chestsInGroup = 3;

    std::shared_ptr<IPrefsService> prefsService;
    IShopService& shopService;
    std::shared_ptr<ChestsData> chestsData;
};

}  // namespace Vexo::Services
