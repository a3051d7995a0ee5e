#pragma once
// The coins and keys of a segment and their counts. The segment's counts move to the level's counts
// when the segment succeeds and are dropped when it fails; a completed level pays keys and coin money.
// The level counts and the collected coin money are class-wide (per run); the level's counts are
// cleared whenever a level starts or is left, so a replay or an exit never pays them twice.
#include <array>
#include <string>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "level/Collectibles/LevelCollectible.h"
#include "services/Events/EventTypes.h"

namespace Sprocklet::Level {

class LevelCollectiblesHandler {
public:
    using CollectibleType = LevelCollectible::CollectibleType;
    static constexpr int TypesCount = 3;
    static constexpr int MaxKeys = 3;

    // Gathers the items under the segment's root (inactive ones too) and listens for collections and
    // for the level's finish.
    explicit LevelCollectiblesHandler(engine::scene::Transform& segmentRoot);
    ~LevelCollectiblesHandler();
    LevelCollectiblesHandler(const LevelCollectiblesHandler&) = delete;
    LevelCollectiblesHandler& operator=(const LevelCollectiblesHandler&) = delete;

    // The coin money of the last completed level.
    static int CollectedCoins();
    static void SetCollectedCoins(int value);
    static int CollectedOnLevel(CollectibleType type);
    // Zeroes the level's counts (a level starts or is left).
    static void ClearLevelCounts();

    int CollectedOnSegment(CollectibleType type) const;
    std::vector<LevelCollectible*> GetCollectiblesByType(CollectibleType type) const;
    bool HasHiddenItems() const;
    void Stash();
    void ResetCounts();
    void ResetCollectibles();
    void Dispose();

    const std::vector<std::string> soundsList{"coin01", "coin02", "coin03", "coin04", "coin05", "coin06"};

private:
    void OnCollect(LevelCollectible* item);
    void OnLevelFinished(Modules::Analytics::LevelResult result);

    std::vector<engine::scene::Ref<LevelCollectible>> items;
    std::array<int, TypesCount> collectedOnSegment{};
    engine::LifetimeAnchor subscriptions;
};

}  // namespace Sprocklet::Level

namespace Sprocklet::Game {
using Sprocklet::Level::LevelCollectiblesHandler;
}
