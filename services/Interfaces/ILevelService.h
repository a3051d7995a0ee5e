#pragma once
// What the game services and the puzzle use of the level runtime's level service. The level
// runtime implements it (and registers it in the hub); the running level is its scene component.
#include <optional>
#include <vector>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/Events/EventTypes.h"
#include "services/Themes/ThemeType.h"

namespace Sprocklet::Game {
class Level;
class LevelMistakesController;
}  // namespace Sprocklet::Game

namespace Vexo::Services {

class ILevelService {
public:
    using LevelRef = engine::scene::Ref<Sprocklet::Game::Level>;

    virtual ~ILevelService() = default;

    // 0-based: the player's current level - 1.
    virtual int CurrentGlobalLevelNumber() const = 0;
    virtual int CurrentGroupIndex() const = 0;
    virtual int CurrentLevelIndexInGroup() const = 0;
    virtual bool RandomLevelsSequenceInGroup() const = 0;
    virtual bool AreLevelsOnRepeat() const = 0;
    virtual int LevelsLoop() const = 0;
    // The current group, the current level and the group's play order: null and empty before the
    // first mapping (Initialize).
    virtual const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const = 0;
    virtual const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const = 0;
    virtual const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const = 0;
    // The running level, or null between levels.
    virtual LevelRef ActiveLevel() const = 0;
    virtual void Initialize() = 0;
    virtual void StartLevel(int globalLevelNumber) = 0;
    virtual void RestartSegment() = 0;
    virtual void ExitLevel() = 0;
    // Raised each time the running level has created a segment.
    virtual engine::Event<LevelRef>& OnSegmentStart() = 0;
    // Raised after the lobby is (re)initialized, with the current reference level's theme.
    virtual engine::Event<ThemeType>& OnLobbyInitialized() = 0;
    // The failed segments of the current level (null before the first level starts).
    virtual Sprocklet::Game::LevelMistakesController* LevelMistakes() const = 0;
    virtual int CustomLevelResultMoneyAmount() const = 0;
    virtual void SetCustomLevelResultMoneyAmount(int value) = 0;
    // None while a level runs; Complete or Fail once it ended.
    virtual std::optional<Modules::Analytics::LevelResult> LastLevelResult() const = 0;
    virtual void SetLastLevelResult(std::optional<Modules::Analytics::LevelResult> value) = 0;
    virtual void StopAndFinishLevel(bool isWin, int lastSegmentIndex) = 0;
    virtual void CreateLobby() = 0;
    virtual void HideLobby() = 0;
    // Re-initializes an existing lobby (showing the stored skins), then raises OnLobbyInitialized.
    virtual void CheckLobby() = 0;
    virtual void ReloadPlumberSkin() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ILevelService) {
    r.Name("Vexo.Services.ILevelService").AsInterface();
}

}  // namespace Vexo::Services
