/*
 * Keeps two counters per trophy in the preferences: the level earned and the level the lobby has
 * shown. Incrementing raises only the first and equalizing copies it to the second, so between the
 * two calls their difference marks a trophy the lobby has yet to show. Nothing is cached here;
 * reads go straight to the preferences service.
 */
#include "services/Trophies/TrophiesServiceImpl.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/Common/EnumNames.h"
#include "services/Prefs/PrefsKeys.h"
#include "services/Trophies/TrophyPaths.h"

namespace Vexo::Services {

using Sprocklet::Trophies::TrophyType;
using Vexo::Constants::PrefsKeys;

ENGINE_REGISTER_TYPE(TrophiesServiceImpl) {
    r.Name("Vexo.Services.TrophiesServiceImpl").Interface<ITrophiesService>();
    r.Constructor<std::shared_ptr<IPrefsService>>();
}

TrophiesServiceImpl::TrophiesServiceImpl(std::shared_ptr<IPrefsService> prefsService)
    : prefsService(std::move(prefsService)) {}

int TrophiesServiceImpl::GetLevelTrophy(TrophyType trophyType) {
    // A trophy that was never stored reads as 0, which means no tier, since tiers start at 1.
    return prefsService->GetInt(PrefsKeys::Trophy::GetKey(trophyType), 0);
}

void TrophiesServiceImpl::IncrementLevelTrophy(TrophyType trophyType) {
    // No cap at the last tier: the shelf shows the last tier for any level above it.
    prefsService->SetInt(PrefsKeys::Trophy::GetKey(trophyType), GetLevelTrophy(trophyType) + 1);
}

std::shared_ptr<engine::scene::SceneObject> TrophiesServiceImpl::GetBlueprintTrophy(TrophyType trophyType, int level) {
    // Checked before the path is built, because the path helper throws for a tier without a name.
    // Level 0 and levels above 3 give null, so a caller that wants the last tier for a higher
    // level must clamp first.
    if (level < 1 || level > Sprocklet::Paths::Trophies::GetMaxLevel()) {
        engine::Log::Error("Trophies: " + EnumName(trophyType) + " has no tier " + std::to_string(level) +
                           "; no trophy is shown.");
        return nullptr;
    }
    return engine::content::ContentManager::Load<engine::scene::SceneObject>(
        Sprocklet::Paths::Trophies::GetObjectPath(trophyType, level));
}

bool TrophiesServiceImpl::IsMaxLevelInLobby(TrophyType trophyType) {
    // Compared with >= because a stored level may pass the last tier: 5 counts as the maximum just
    // as 3 does.
    return GetLevelTrophyInLobby(trophyType) >= Sprocklet::Paths::Trophies::GetMaxLevel();
}

int TrophiesServiceImpl::GetLevelTrophyInLobby(TrophyType trophyType) {
    return prefsService->GetInt(PrefsKeys::Trophy::GetTrophyInLobbyKey(trophyType), 0);
}

void TrophiesServiceImpl::EqualizeLevelTrophy(TrophyType trophyType) {
    // The level is copied without a cap, so 5 earned over 2 shown stores 5; repeating the call
    // changes nothing until the next increment.
    prefsService->SetInt(PrefsKeys::Trophy::GetTrophyInLobbyKey(trophyType), GetLevelTrophy(trophyType));
}

}  // namespace Vexo::Services
