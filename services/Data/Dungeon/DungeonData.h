#pragma once
// The coin carts of dungeon levels: the cart template, its capacity and reward, the roll ease, the
// fills at which the coin hill and the special objects rise, and the floating coin-count label.
#include "engine/anim/AnimationCurve.h"
#include "services/Data/DataLookup.h"

namespace Sprocklet::Data {

class DungeonData {
public:
    Blueprint CoinsCartBlueprint() const { return cartBlueprint; }
    float DefaultMovementSpeed() const { return defaultMovementSpeed; }
    const engine::anim::AnimationCurve& MovementCurve() const { return movementCurve; }
    int CartCapacity() const { return cartCapacity; }
    int PerCartReward() const { return perCartReward; }
    float CartCoinsHillFillPercent() const { return cartCoinsHillFillPercent; }
    float MinFillPercentForSpecialObjectsShow() const { return minFillPercentForSpecialObjectsShow; }
    Blueprint Announcer() const { return announcer; }

    // The coins a cart of this fill is worth: the reward times the fill, rounded to the nearest whole
    // number (halves to even), and exactly the reward from a full cart on.
    int CartReward(float fill) const;

    Blueprint cartBlueprint;
    int cartCapacity = 100;
    int perCartReward = 50;
    float defaultMovementSpeed = 0.f;
    engine::anim::AnimationCurve movementCurve;
    float cartCoinsHillFillPercent = 0.65f;
    float minFillPercentForSpecialObjectsShow = 0.3f;
    Blueprint announcer;
};
ENGINE_DECLARE_TYPE(DungeonData);

}  // namespace Sprocklet::Data
