/*
 * Gives the screen flow a level service and an input service that can be queried and subscribed to
 * without a running level. Queries answer with fixed neutral values, and most commands have empty
 * bodies, so a caller sees no state change after issuing one. Events and the level list are
 * members handed out by reference, which ties their lifetime to the service object.
 */
#pragma once
// The flow showcase's stand-ins for the level runtime's hub services: a level service that only logs
// the level it is asked to start (the showcase has no level content) and an input service that only
// logs when input is switched.
#include <vector>

#include "services/Interfaces/IInputService.h"
#include "services/Interfaces/ILevelService.h"

namespace Modules::UiKit::Dev {

class ShowcaseLevelService : public Vexo::Services::ILevelService {
public:
    // The one level query with a real source: it follows the player's saved progress, while the
    // group and index queries below stay at zero.
    int CurrentGlobalLevelNumber() const override;
    int CurrentGroupIndex() const override { return 0; }
    int CurrentLevelIndexInGroup() const override { return 0; }
    bool RandomLevelsSequenceInGroup() const override { return false; }
    bool AreLevelsOnRepeat() const override { return false; }
    int LevelsLoop() const override { return 0; }
    const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const override { return nullptr; }
    const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const override { return nullptr; }
    // The interface returns a reference, so an empty member list backs it instead of a temporary.
    const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const override { return order; }
    LevelRef ActiveLevel() const override { return {}; }
    void Initialize() override {}
    void StartLevel(int globalLevelNumber) override;
    void RestartSegment() override {}
    void ExitLevel() override {}
    // Subscribers attach to a real event object, but nothing in this class raises it. Code that
    // waits for a segment start must be driven some other way.
    engine::Event<LevelRef>& OnSegmentStart() override { return segmentStart; }
    engine::Event<Vexo::Services::ThemeType>& OnLobbyInitialized() override { return lobbyInitialized; }
    Sprocklet::Game::LevelMistakesController* LevelMistakes() const override { return nullptr; }
    int CustomLevelResultMoneyAmount() const override { return 0; }
    void SetCustomLevelResultMoneyAmount(int) override {}
    // Stays empty even after SetLastLevelResult, which discards its argument.
    std::optional<Modules::Analytics::LevelResult> LastLevelResult() const override { return std::nullopt; }
    void SetLastLevelResult(std::optional<Modules::Analytics::LevelResult>) override {}
    void StopAndFinishLevel(bool, int) override {}
    void CreateLobby() override {}
    void HideLobby() override {}
    void CheckLobby() override {}
    void ReloadPlumberSkin() override {}

private:
    engine::Event<LevelRef> segmentStart;
    engine::Event<Vexo::Services::ThemeType> lobbyInitialized;
    std::vector<Sprocklet::Data::ReferenceLevel> order;
};

class ShowcaseInputService : public Sprocklet::Input::IInputService {
public:
    PointerEvent& OnPointerUp() override { return pointerUp; }
    PointerEvent& OnPointerDown() override { return pointerDown; }
    PointerEvent& OnDragBegin() override { return dragBegin; }
    PointerEvent& OnDrag() override { return drag; }
    PointerEvent& OnDragEnd() override { return dragEnd; }
    // Reports no drag whatever SetIsDraggingHose was given, and the hose position below likewise
    // ignores its setter.
    bool IsDraggingHose() const override { return false; }
    void SetIsDraggingHose(bool) override {}
    engine::Vector3 CurrentHosePosition() const override { return {}; }
    void SetCurrentHosePosition(engine::Vector3) override {}
    void ChangeInputState(bool canSend) override;

private:
    PointerEvent pointerUp, pointerDown, dragBegin, drag, dragEnd;
};

// Pairs with the ENGINE_REGISTER_TYPE blocks in the .cpp, which name both types and their
// interfaces.
ENGINE_DECLARE_TYPE(ShowcaseLevelService);
ENGINE_DECLARE_TYPE(ShowcaseInputService);

}  // namespace Modules::UiKit::Dev
