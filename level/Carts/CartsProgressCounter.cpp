/*
 * Keeps a segment's running money total, adding for each reported cart the reward that the dungeon
 * data gives for its fill percent.
 */
#include "level/Carts/CartsProgressCounter.h"

#include "level/Carts/DungeonTuning.h"

void CartsProgressCounter::ApplyCartProgress(float percent) {
    levelProgress += DungeonTuning()->CartReward(percent);
}
