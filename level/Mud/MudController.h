#pragma once
// One cluster of touching mud clods: the joints its clods lie on (found through "MudBorder" marker
// colliders beside each joint) stay blocked for hose connection until every clod of the cluster
// covering that joint has broken. Clods are unbreakable for a second after creation or a reset.
#include <map>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"

namespace Sprocklet::Pipes {
class BaseConnector;
}

namespace Sprocklet::Level {

class LevelObjectDestructionHandler;

class MudController {
public:
    using ClodRef = engine::scene::Ref<LevelObjectDestructionHandler>;
    using JointRef = engine::scene::Ref<Sprocklet::Pipes::BaseConnector>;

    const float AfterResetInactivityTime = 1.f;

    explicit MudController(const std::vector<LevelObjectDestructionHandler*>& clods);
    MudController(const MudController&) = delete;
    MudController& operator=(const MudController&) = delete;

    // Blocks every joint again and locks the clods for AfterResetInactivityTime (unscaled).
    void Reset();

    const std::vector<JointRef>& AffectedConnectors() const { return affectedConnectors; }
    const std::vector<ClodRef>& MudPieces() const { return mudPieces; }
    // The clods still listed as covering the joint.
    std::vector<LevelObjectDestructionHandler*> ClodsOn(const Sprocklet::Pipes::BaseConnector* joint) const;

private:
    void OnClodDestroyed(LevelObjectDestructionHandler* clod);

    std::vector<JointRef> affectedConnectors;
    std::vector<ClodRef> mudPieces;
    // Joint -> the clods covering it, each listed once.
    std::vector<std::pair<JointRef, std::vector<ClodRef>>> connectorsEntries;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Sprocklet::Level
