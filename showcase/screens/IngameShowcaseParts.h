#pragma once
// What the in-game screen's showcase plays a level with, in place of the game's level service and UI
// bridge: the flow showcase's level service, here running one level given to it (restart recreates
// the segment, finishing is logged), the bridge that finds the in-game screen on the UI root, and a bare segment that
// only carries its room and completes when told.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "level/Contracts/ILevelUi.h"
#include "level/Segments/LevelSegmentBase.h"
#include "level/Service/LevelMistakesController.h"
#include "services/Interfaces/ILevelService.h"
#include "showcase/ui/GameFlow/ShowcaseLevelServices.h"

namespace Vexo::Gui::Dev {

class IngameShowcaseLevelService : public Modules::UiKit::Dev::ShowcaseLevelService {
public:
    explicit IngameShowcaseLevelService(std::shared_ptr<Sprocklet::Data::LevelsData> levels);

    // Starts answering for `level`; its mistakes start from none.
    void SetLevel(Sprocklet::Game::Level* level);
    int Restarts() const { return restarts; }
    int Exits() const { return exits; }
    const std::vector<bool>& Finishes() const { return finishes; }

    const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const override;
    LevelRef ActiveLevel() const override { return level; }
    // Recreates the running segment.
    void RestartSegment() override;
    void ExitLevel() override;
    Sprocklet::Game::LevelMistakesController* LevelMistakes() const override { return mistakes.get(); }
    void StopAndFinishLevel(bool isWin, int lastSegmentIndex) override;

private:
    std::shared_ptr<Sprocklet::Data::LevelsData> levels;
    LevelRef level;
    std::unique_ptr<Sprocklet::Game::LevelMistakesController> mistakes;
    std::vector<bool> finishes;
    int restarts = 0;
    int exits = 0;
};

// The active screen of the UI root when it is the in-game screen; no announcer, no UI camera.
class IngameShowcaseLevelUi : public Sprocklet::Game::ILevelUi {
public:
    Sprocklet::Game::IInGameScreen* ActiveInGameScreen() override;
    Sprocklet::Game::IAnnouncerPopup* AnnouncerPopup() override { return nullptr; }
    engine::render::Camera* UiCamera() const override { return nullptr; }
    engine::scene::Transform* ActiveScreenParent() const override { return nullptr; }
    float CanvasScaleFactor() const override { return 1.f; }
    bool Cheats() const override { return false; }
};

// A segment with nothing to solve: it keeps its room marker and completes when the showcase says so.
class IngameShowcaseSegment : public engine::content::SerializedComponent<IngameShowcaseSegment, LevelSegmentBase> {
public:
    void Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) override;
};

ENGINE_DECLARE_TYPE(IngameShowcaseSegment);

ENGINE_REGISTER_TYPE_INLINE(IngameShowcaseLevelService) {
    r.Name("Vexo.Gui.Dev.IngameShowcaseLevelService").Interface<Vexo::Services::ILevelService>();
}
ENGINE_REGISTER_TYPE_INLINE(IngameShowcaseLevelUi) {
    r.Name("Vexo.Gui.Dev.IngameShowcaseLevelUi").Interface<Sprocklet::Game::ILevelUi>();
}

}  // namespace Vexo::Gui::Dev
