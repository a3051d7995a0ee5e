/*
 * Works out the coin reward of a cart from its fill and registers the dungeon settings as named
 * fields.
 */
#include "services/Data/Dungeon/DungeonData.h"

#include "engine/core/math/Mathf.h"

namespace Sprocklet::Data {

int DungeonData::CartReward(float fill) const {
    // An overfull cart earns no extra: with a reward of 50, a fill of 1.2 gives 50, not 60. Below
    // 1, a fill of 0.25 gives 12.5, which rounds to 12.
    if (fill >= 1.f) return perCartReward;
    return engine::Mathf::RoundToInt(static_cast<float>(perCartReward) * fill);
}

ENGINE_REGISTER_TYPE(DungeonData) {
    using D = DungeonData;
    r.Name("Sprocklet.Data.DungeonData");
    r.Field("cartBlueprint", &D::cartBlueprint).Field("cartCapacity", &D::cartCapacity);
    r.Field("perCartReward", &D::perCartReward).Field("defaultMovementSpeed", &D::defaultMovementSpeed);
    r.Field("movementCurve", &D::movementCurve).Field("cartCoinsHillFillPercent", &D::cartCoinsHillFillPercent);
    r.Field("minFillPercentForSpecialObjectsShow", &D::minFillPercentForSpecialObjectsShow);
    r.Field("announcer", &D::announcer);
}

}  // namespace Sprocklet::Data
