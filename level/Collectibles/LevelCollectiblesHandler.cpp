#include "level/Collectibles/LevelCollectiblesHandler.h"

#include "engine/core/base/FrameHooks.h"

namespace Sprocklet::Game {

namespace {
struct CollectedCoinsStore {
    int collectedCoins = 0;
};
}  // namespace

int LevelCollectiblesHandler::CollectedCoins() {
    return engine::Systems::Get<CollectedCoinsStore>().collectedCoins;
}

void LevelCollectiblesHandler::SetCollectedCoins(int value) {
    engine::Systems::Get<CollectedCoinsStore>().collectedCoins = value;
}

}  // namespace Sprocklet::Game
