/*
 * Answers questions about the level catalogue: which group and position a running level number
 * falls on, whether a level is a bonus, and which announcer picture belongs to a kind or mechanic.
 * Level numbers wrap around the total across the groups, so play can continue past the last
 * authored level. Pictures are stored as paths and loaded only when asked for. The registrations
 * at the end bind the catalogue's classes and fields to their names.
 */
#include "services/Data/Levels/LevelsData.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/render/Sprite.h"

namespace Sprocklet::Data {
namespace {

// Shared by the three announcer getters, whose dictionaries differ only in key type and content.
template <class K>
std::shared_ptr<engine::render::Sprite> LoadAnnouncer(
    const engine::content::SerializedDictionary<K, LevelsData::Path>& sprites, K type) {
    LevelsData::Path entry;
    // A missing announcer is expected (most kinds have none): no log line, no picture.
    if (!sprites.TryGetValue(type, entry)) return nullptr;
    return engine::content::ContentManager::Load<engine::render::Sprite>(entry.path);
}

}  // namespace

// Either field is enough by itself: a Bathroom level with Sand is a bonus, while a Bathroom level
// with Pin is not.
bool ReferenceLevel::IsBonus() const {
    return levelSpecialType == LevelContentType::Thief || levelSpecialType == LevelContentType::Dungeon ||
           specialMechanicsType == SpecialMechanicsType::Sand;
}

void LevelsData::Path::RemoveExtension() {
    const size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "dir.v2/name" stays as it is.
    if (dot == std::string::npos || dot < nameStart) return;
    const std::string extension = path.substr(dot);
    // Each occurrence of the extension text is removed, in folder names too: "a.png/b.png" becomes
    // "a/b". The search resumes at the erased position, since the following text has moved there.
    for (size_t at = path.find(extension); at != std::string::npos; at = path.find(extension, at))
        path.erase(at, extension.size());
}

std::shared_ptr<engine::render::Sprite> LevelsData::GetStartLevelAnnouncer(LevelContentType type) const {
    return LoadAnnouncer(startAnnouncersSprites, type);
}

std::shared_ptr<engine::render::Sprite> LevelsData::GetFinishLevelAnnouncer(LevelContentType type) const {
    return LoadAnnouncer(finishAnnouncersSprites, type);
}

std::shared_ptr<engine::render::Sprite> LevelsData::GetMechanicLevelAnnouncer(SpecialMechanicsType type) const {
    return LoadAnnouncer(mechanicAnnouncersSprites, type);
}

// Counted anew on each call, so changes to the groups take effect at once.
int LevelsData::TotalLevelsCount() const {
    int total = 0;
    for (const auto& group : levelsGroups) total += static_cast<int>(group.levels.size());
    return total;
}

bool LevelsData::TryMapLevel(int globalLevelNumber, LevelPlace& place) const {
    // Checked first because the wrap below divides by the total.
    const int total = TotalLevelsCount();
    if (total == 0) {
        engine::Log::Error("LevelsData: the level catalogue holds no level");
        place = {};
        return false;
    }
    // Level numbers count from 0, and the second modulo brings negative ones into range. With
    // groups of 3 and 2 levels, 8 becomes 3, which is group 1, level 0; -1 becomes 4, which is
    // group 1, level 1.
    int left = ((globalLevelNumber % total) + total) % total;
    for (size_t g = 0; g < levelsGroups.size(); ++g) {
        const int count = static_cast<int>(levelsGroups[g].levels.size());
        if (left < count) {
            place = {static_cast<int>(g), left};
            return true;
        }
        // Makes the number relative to the next group; an empty group subtracts 0 and is passed
        // over.
        left -= count;
    }
    place = {};
    return false;  // not reached: left < total
}

ENGINE_REGISTER_TYPE(Reference) {
    r.Name("Sprocklet.Data.Reference").Constructor<>().Constructor<std::string>();
    r.Field("id", &Reference::id);
}

ENGINE_REGISTER_TYPE(ReferenceLevel) {
    r.Name("Sprocklet.Data.ReferenceLevel").Base<Reference>();
    r.Constructor<>().Constructor<std::string, bool>();
    // Four of these names are capitalized unlike their members, so a registered name cannot be
    // derived from the member's spelling.
    r.Field("segments", &ReferenceLevel::segments).Field("IsSpecialLevelTheme", &ReferenceLevel::isSpecialLevelTheme);
    r.Field("LevelSpecialType", &ReferenceLevel::levelSpecialType);
    r.Field("SpecialMechanicsType", &ReferenceLevel::specialMechanicsType);
    r.Field("ThemeType", &ReferenceLevel::themeType);
}

ENGINE_REGISTER_TYPE(ReferenceLevelGroup) {
    r.Name("Sprocklet.Data.ReferenceLevelGroup").Base<Reference>();
    r.Constructor<>().Constructor<std::string, bool>();
    r.Field("levels", &ReferenceLevelGroup::levels);
}

ENGINE_REGISTER_TYPE(LevelsData::MoneySettings) {
    using M = LevelsData::MoneySettings;
    // The plus sign joins a nested class to its outer class, as in .NET type names.
    r.Name("Sprocklet.Data.LevelsData+MoneySettings");
    r.Field("maxMoneyReward", &M::maxMoneyReward).Field("bonusMoneyReward", &M::bonusMoneyReward);
    r.Field("moneyMultiplier", &M::moneyMultiplier).Field("bonusMoneyMultiplier", &M::bonusMoneyMultiplier);
    r.Field("coinMoneyReward", &M::coinMoneyReward);
}

ENGINE_REGISTER_TYPE(LevelsData::Path) {
    r.Name("Sprocklet.Data.LevelsData+Path").Field("path", &LevelsData::Path::path);
}

ENGINE_REGISTER_TYPE(LevelsData) {
    using D = LevelsData;
    r.Name("Sprocklet.Data.LevelsData");
    r.Field("levelsGroups", &D::levelsGroups).Field("moneySettings", &D::moneySettings);
    r.Field("startAnnouncersSprites", &D::startAnnouncersSprites);
    r.Field("finishAnnouncersSprites", &D::finishAnnouncersSprites);
    r.Field("mechanicAnnouncersSprites", &D::mechanicAnnouncersSprites);
    r.Field("rotateTime", &D::rotateTime).Field("enablePlumberFail", &D::enablePlumberFail);
    r.Field("mistakesForThreeStars", &D::mistakesForThreeStars).Field("mistakesForTwoStars", &D::mistakesForTwoStars);
    r.Field("mistakesForOneStar", &D::mistakesForOneStar).Field("segmentResultDelay", &D::segmentResultDelay);
    r.Field("roomSegmentResultDelay", &D::roomSegmentResultDelay).Field("objectZoomSize", &D::objectZoomSize);
    r.Field("objectZoomedTime", &D::objectZoomedTime);
}

}  // namespace Sprocklet::Data
