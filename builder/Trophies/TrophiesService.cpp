/*
 * Tracks each trophy kind through two stored numbers: play raises the earned level, and the shelf
 * level is later brought up to it. BuilderData supplies the upper limit and the templates.
 */
#include "builder/Trophies/TrophiesService.h"

#include "builder/Data/BuilderData.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::UiKit::Builder {

using General::HelperClasses::CustomPlayerPrefs;

std::string TrophiesService::GetKey(const std::string& type) {
    return "trophy_" + type;
}

std::string TrophiesService::GetTrophyInLobbyKey(const std::string& type) {
    return "trophy_" + type + "_in_lobby";
}

int TrophiesService::GetLevelTrophy(const std::string& type) const {
    return CustomPlayerPrefs::GetInt(GetKey(type));
}

int TrophiesService::GetLevelTrophyInLobby(const std::string& type) const {
    return CustomPlayerPrefs::GetInt(GetTrophyInLobbyKey(type));
}

int TrophiesService::GetMaxLevel(const std::string& type) const {
    const TrophyData* data = BuilderData::Instance()->GetTrophyData(type);
    return data ? static_cast<int>(data->levels.size()) : 0;
}

// With three templates, level 2 becomes 3 and a further call writes nothing. A kind without data
// has a maximum of 0, so it never rises.
void TrophiesService::IncrementLevelTrophy(const std::string& type) {
    const int level = GetLevelTrophy(type);
    if (level < GetMaxLevel(type)) CustomPlayerPrefs::SetInt(GetKey(type), level + 1);
}

// Also true for a kind without data, since 0 >= 0.
bool TrophiesService::IsMaxLevelInLobby(const std::string& type) const {
    return GetLevelTrophyInLobby(type) >= GetMaxLevel(type);
}

// Copies the level in one step however far the shelf is behind: earned 3 and shown 1 becomes 3.
void TrophiesService::EqualizeLevelTrophy(const std::string& type) {
    CustomPlayerPrefs::SetInt(GetTrophyInLobbyKey(type), GetLevelTrophy(type));
}

std::shared_ptr<engine::scene::SceneObject> TrophiesService::GetBlueprintTrophy(const std::string& type,
                                                                                int level) const {
    General::HelperClasses::AssetLink* link = BuilderData::Instance()->GetTrophyBlueprint(type, level);
    // No link for this kind and level, so there is no asset to ask for.
    if (!link) return nullptr;
    return link->GetAsset<engine::scene::SceneObject>();
}

}  // namespace Modules::UiKit::Builder
