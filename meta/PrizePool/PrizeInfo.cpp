/*
 * Registers two default-constructible prize types with the type registry: one exposes an id and
 * two asset links, the other just an id.
 */
#include "meta/PrizePool/PrizeInfo.h"

namespace Modules::UiKit::Rewards {

ENGINE_REGISTER_TYPE(PrizeInfo) {
    r.Name("Modules.UiKit.PrizeInfo")
        .Constructor<>()
        .Field("id", &PrizeInfo::id)
        .Field("icon", &PrizeInfo::icon)
        .Field("blueprint", &PrizeInfo::blueprint);
}

ENGINE_REGISTER_TYPE(SimplePrizeInfo) {
    r.Name("Modules.UiKit.SimplePrizeInfo").Constructor<>().Field("id", &SimplePrizeInfo::id);
}

}  // namespace Modules::UiKit::Rewards
