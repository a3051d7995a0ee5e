#pragma once
// The level catalogue and level tuning: level groups with their levels, coin rewards, star thresholds,
// delays and zoom values, and the announcer pictures shown when a level or a mechanic starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Data/Levels/LevelTypes.h"
#include "services/Themes/ThemeType.h"

namespace engine::render {
class Sprite;
}

namespace Sprocklet::Data {

// Something of the catalogue with an id.
class Reference {
public:
    Reference() = default;
    explicit Reference(std::string id) : id(std::move(id)) {}
    virtual ~Reference() = default;
    const std::string& Id() const { return id; }

    std::string id;
};
ENGINE_DECLARE_TYPE(Reference);

// One level: its segment blueprints in play order, its kind, mechanic and own theme.
class ReferenceLevel : public Reference {
public:
    ReferenceLevel() = default;
    // `init` has no effect.
    ReferenceLevel(std::string id, bool init) : Reference(std::move(id)) { (void)init; }

    const std::vector<std::string>& SegmentPaths() const { return segments; }
    // Thief and Dungeon levels, and every level with the Sand mechanic, are bonus levels: they pay the
    // bonus money settings and finish into "ResultBonus" instead of "win".
    bool IsBonus() const;
    // The result flow a finished level goes to.
    const char* ResultFlow() const { return IsBonus() ? "ResultBonus" : "win"; }

    std::vector<std::string> segments;
    bool isSpecialLevelTheme = false;
    LevelContentType levelSpecialType = LevelContentType::Bathroom;
    SpecialMechanicsType specialMechanicsType = SpecialMechanicsType::None;
    Vexo::Services::ThemeType themeType = Vexo::Services::ThemeType::None;
};
ENGINE_DECLARE_TYPE(ReferenceLevel);

class ReferenceLevelGroup : public Reference {
public:
    ReferenceLevelGroup() = default;
    // `init` has no effect.
    ReferenceLevelGroup(std::string id, bool init) : Reference(std::move(id)) { (void)init; }
    const std::vector<ReferenceLevel>& Levels() const { return levels; }

    std::vector<ReferenceLevel> levels;
};
ENGINE_DECLARE_TYPE(ReferenceLevelGroup);

class LevelsData {
public:
    struct MoneySettings {
        int maxMoneyReward = 0;        // coins per star of a normal level
        int bonusMoneyReward = 0;      // coins per star of a bonus level
        int moneyMultiplier = 0;       // result-screen multiplier of a normal level
        int bonusMoneyMultiplier = 0;  // the same for a bonus level
        int coinMoneyReward = 0;       // coins per coin object collected in a level
    };
    // A sprite's resource path.
    struct Path {
        std::string path;
        // Removes every occurrence of the file name's extension (dot included); no extension: unchanged.
        void RemoveExtension();
    };
    // Where a global level number falls in the catalogue.
    struct LevelPlace {
        int groupIndex = -1;
        int indexInGroup = -1;
    };

    const std::vector<ReferenceLevelGroup>& LevelsGroups() const { return levelsGroups; }
    MoneySettings SettingsMoney() const { return moneySettings; }
    float RotateTime() const { return rotateTime; }
    bool IsPlumberFailEnabled() const { return enablePlumberFail; }
    int MistakesForThreeStars() const { return mistakesForThreeStars; }
    int MistakesForTwoStars() const { return mistakesForTwoStars; }
    int MistakesForOneStar() const { return mistakesForOneStar; }
    float SegmentResultDelay() const { return segmentResultDelay; }
    float RoomSegmentResultDelay() const { return roomSegmentResultDelay; }
    float ObjectZoomSize() const { return objectZoomSize; }
    float ObjectZoomedTime() const { return objectZoomedTime; }

    // The announcer sprite of a kind or mechanic; null when the dictionary has no entry (the level then
    // shows no announcer).
    std::shared_ptr<engine::render::Sprite> GetStartLevelAnnouncer(LevelContentType type) const;
    std::shared_ptr<engine::render::Sprite> GetFinishLevelAnnouncer(LevelContentType type) const;
    std::shared_ptr<engine::render::Sprite> GetMechanicLevelAnnouncer(SpecialMechanicsType type) const;

    // The sum of the groups' level counts.
    int TotalLevelsCount() const;
    // The group and level of a 0-based global level number, cycling through the groups once every
    // level was played. False with an error log when the catalogue holds no level.
    bool TryMapLevel(int globalLevelNumber, LevelPlace& place) const;

    std::vector<ReferenceLevelGroup> levelsGroups;
    MoneySettings moneySettings;
    engine::content::SerializedDictionary<LevelContentType, Path> startAnnouncersSprites;
    engine::content::SerializedDictionary<LevelContentType, Path> finishAnnouncersSprites;
    engine::content::SerializedDictionary<SpecialMechanicsType, Path> mechanicAnnouncersSprites;
    float rotateTime = 0.f;
    bool enablePlumberFail = false;
    int mistakesForThreeStars = 0;
    int mistakesForTwoStars = 0;
    int mistakesForOneStar = 0;
    float segmentResultDelay = 0.f;
    float roomSegmentResultDelay = 0.f;
    float objectZoomSize = 8.f;
    float objectZoomedTime = 1.f;
};
ENGINE_DECLARE_TYPE(LevelsData);
ENGINE_DECLARE_TYPE(LevelsData::MoneySettings);
ENGINE_DECLARE_TYPE(LevelsData::Path);

}  // namespace Sprocklet::Data
