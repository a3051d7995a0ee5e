#pragma once
// The level service: maps the stored level number onto the level groups (which repeat, in a shuffled
// play order after the first pass), runs and disposes the running level, drives the menu lobby, and
// when a level ends raises the level events, advances the stored level on a win and hands the
// result to the flow's result state.
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Player/IPlayerDataService.h"

namespace Sprocklet::Game {
class LevelMistakesController;
class ILobby;
}  // namespace Sprocklet::Game

namespace Vexo::Services {

class LevelService : public ILevelService {
public:
    // The current group and its play order.
    struct LevelGroupCache {
        std::optional<Sprocklet::Data::ReferenceLevelGroup> referenceGroup;
        std::vector<Sprocklet::Data::ReferenceLevel> levelsInRightOrder;
    };

    explicit LevelService(std::shared_ptr<IPlayerDataService> playerDataService);
    ~LevelService() override;

    int CurrentGlobalLevelNumber() const override;
    // Stores v + 1 as the player's level and remaps, unless it is already stored.
    void SetCurrentGlobalLevelNumber(int value);
    int CurrentGroupIndex() const override { return currentGroupIndex; }
    int CurrentLevelIndexInGroup() const override { return currentLevelIndexInGroup; }
    bool RandomLevelsSequenceInGroup() const override { return randomLevelsSequenceInGroup; }
    bool AreLevelsOnRepeat() const override { return areLevelsOnRepeat; }
    int LevelsLoop() const override;
    const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const override;
    const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const override;
    const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const override {
        return levelGroupCache.levelsInRightOrder;
    }
    LevelRef ActiveLevel() const override { return activeLevel; }
    void Initialize() override;
    void StartLevel(int globalLevelNumber) override;
    void RestartSegment() override;
    void ExitLevel() override;
    engine::Event<LevelRef>& OnSegmentStart() override { return onSegmentStart; }
    engine::Event<ThemeType>& OnLobbyInitialized() override { return onLobbyInitialized; }
    Sprocklet::Game::LevelMistakesController* LevelMistakes() const override { return mistakesController.get(); }
    int CustomLevelResultMoneyAmount() const override { return customLevelResultMoneyAmount; }
    void SetCustomLevelResultMoneyAmount(int value) override { customLevelResultMoneyAmount = value; }
    std::optional<Modules::Analytics::LevelResult> LastLevelResult() const override { return lastLevelResult; }
    void SetLastLevelResult(std::optional<Modules::Analytics::LevelResult> value) override { lastLevelResult = value; }
    void StopAndFinishLevel(bool isWin, int lastSegmentIndex) override;
    void CreateLobby() override;
    void HideLobby() override;
    void CheckLobby() override;
    void ReloadPlumberSkin() override;

    bool IsLastFinishLevel() const { return isLastFinishLevel; }
    // A developer jump to a 0-based level, started at once when `start` is set.
    void UaJumpToLevel(int level, bool start);

    // Maps the current level number onto the groups.
    void UpdateLevelGroupData();
    LevelGroupCache CreateLevelGroupCache(const Sprocklet::Data::ReferenceLevelGroup& group) const;
    void LoadLevel(bool isReplaySegment);
    void DisposeActiveLevel();
    void SwitchToResult();

private:
    Sprocklet::Game::ILobby* Lobby() const;

    std::shared_ptr<IPlayerDataService> playerDataService;
    LevelGroupCache levelGroupCache;
    engine::scene::Ref<Sprocklet::Game::Level> activeLevel;
    std::unique_ptr<Sprocklet::Game::LevelMistakesController> mistakesController;
    int lastSegmentIndex = 0;
    int currentGroupIndex = -1;
    int currentLevelIndexInGroup = 0;
    bool randomLevelsSequenceInGroup = false;
    engine::Event<LevelRef> onSegmentStart;
    engine::Event<ThemeType> onLobbyInitialized;
    int customLevelResultMoneyAmount = 0;
    bool areLevelsOnRepeat = false;
    bool isLastFinishLevel = false;
    std::optional<Modules::Analytics::LevelResult> lastLevelResult;
    engine::scene::Ref<engine::scene::SceneObject> lobby;
};

ENGINE_DECLARE_TYPE(LevelService);

}  // namespace Vexo::Services
