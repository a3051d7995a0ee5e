#pragma once
// ITrophiesService over the preferences: the level under the trophy's key, the shown level under
// the key + "_in_lobby". A level may pass the three tiers; the shelf shows the last tier for it.
#include "services/Prefs/IPrefsService.h"
#include "services/Trophies/ITrophiesService.h"

namespace Vexo::Services {

class TrophiesServiceImpl final : public ITrophiesService {
public:
    explicit TrophiesServiceImpl(std::shared_ptr<IPrefsService> prefsService);

    int GetLevelTrophy(Sprocklet::Trophies::TrophyType trophyType) override;
    // Stores one more, past the last tier too.
    void IncrementLevelTrophy(Sprocklet::Trophies::TrophyType trophyType) override;
    std::shared_ptr<engine::scene::SceneObject> GetBlueprintTrophy(Sprocklet::Trophies::TrophyType trophyType,
                                                                   int level) override;
    bool IsMaxLevelInLobby(Sprocklet::Trophies::TrophyType trophyType) override;
    int GetLevelTrophyInLobby(Sprocklet::Trophies::TrophyType trophyType) override;
    void EqualizeLevelTrophy(Sprocklet::Trophies::TrophyType trophyType) override;

private:
    std::shared_ptr<IPrefsService> prefsService;
};

ENGINE_DECLARE_TYPE(TrophiesServiceImpl);

}  // namespace Vexo::Services
