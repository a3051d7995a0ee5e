/*
 * Counts hits up to a limit and looks for rewards still locked. With the limit of 3, the fourth
 * TryHit fails and leaves the count at 3 until Reset.
 */
#include "services/Legacy/PowerMeterService.h"

#include "services/DataHub/DataHub.h"
#include "services/Legacy/PowerMeterData.h"
#include "services/Rewards/RewardItemsController.h"
#include "services/Shop/IShopService.h"

namespace Vexo::Services::PowerMeter {

ENGINE_REGISTER_TYPE(PowerMeterService) {
    r.Name("Vexo.Services.PowerMeter.PowerMeterService").Interface<IPowerMeterService>();
}

bool PowerMeterService::TryHit() {
    if (hits >= maxHits) return false;
    ++hits;
    return true;
}

bool PowerMeterService::HasLockedRewardItems() {
    const auto data = Sprocklet::Data::DataHub::Instance()->PowerMeter<PowerMeterData>();
    // Without the asset or the shop nothing can be counted, so the answer is false and not an
    // error.
    if (!data || !shopService) return false;
    int locked = 0;
    for (InventoryItemType type : data->GetItemRewardOrderData())
        locked += shopService->RewardItemsController().GetLockedCount(type);
    return locked > 0;
}

}  // namespace Vexo::Services::PowerMeter
