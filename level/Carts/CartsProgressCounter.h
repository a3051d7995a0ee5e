#pragma once
// Sums the money of a dungeon segment's carts: a full cart pays the whole per-cart reward, a cart
// left partly filled when the segment ends pays its share.
namespace Sprocklet::Data {
class DungeonData;
}

class CartsProgressCounter {
public:
    int LevelProgress() const { return levelProgress; }
    // Adds the money of a cart at this fill percent.
    void ApplyCartProgress(float percent);

private:
    int levelProgress = 0;
};
