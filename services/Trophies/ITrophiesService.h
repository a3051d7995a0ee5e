#pragma once
// The stored trophy levels (tiers earned) and the levels already shown on the lobby shelf.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Trophies/TrophyType.h"

namespace engine::scene {
class SceneObject;
}

namespace Vexo::Services {

class ITrophiesService {
public:
    virtual ~ITrophiesService() = default;
    virtual int GetLevelTrophy(Sprocklet::Trophies::TrophyType trophyType) = 0;
    virtual void IncrementLevelTrophy(Sprocklet::Trophies::TrophyType trophyType) = 0;
    // The tier's template; null (logged) for a tier without one.
    virtual std::shared_ptr<engine::scene::SceneObject> GetBlueprintTrophy(Sprocklet::Trophies::TrophyType trophyType,
                                                                           int level) = 0;
    virtual bool IsMaxLevelInLobby(Sprocklet::Trophies::TrophyType trophyType) = 0;
    virtual int GetLevelTrophyInLobby(Sprocklet::Trophies::TrophyType trophyType) = 0;
    virtual void EqualizeLevelTrophy(Sprocklet::Trophies::TrophyType trophyType) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ITrophiesService) {
    r.Name("Vexo.Services.ITrophiesService").AsInterface();
}

}  // namespace Vexo::Services
