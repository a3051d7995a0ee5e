#pragma once
// The coins and keys of a segment. What the level service reads of it: the coins the last completed
// level collected (per run; written when a level completes, so after a loss it still holds the last
// completed level's amount).
namespace Sprocklet::Game {

class LevelCollectiblesHandler {
public:
    static int CollectedCoins();
    static void SetCollectedCoins(int value);
};

}  // namespace Sprocklet::Game
