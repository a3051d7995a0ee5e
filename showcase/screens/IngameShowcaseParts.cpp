/*
 * Gives a level just enough surroundings to run, and records what is asked of the service so that
 * it can be read back. The service refers to the level without owning it, so SetLevel() must come
 * first and each use checks that the level is still there. The UI bridge looks the screen up on
 * each call and keeps no pointer to it.
 */
#include "showcase/screens/IngameShowcaseParts.h"

#include "engine/core/base/Log.h"
#include "level/Game/Level.h"
#include "screens/Gui/Ingame/InGameScreen.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Vexo::Gui::Dev {

ENGINE_REGISTER_TYPE(IngameShowcaseSegment) {
    r.Name("Vexo.Gui.Dev.IngameShowcaseSegment").Base<LevelSegmentBase>().Constructor<>();
}

IngameShowcaseLevelService::IngameShowcaseLevelService(std::shared_ptr<Sprocklet::Data::LevelsData> levelsData)
    : levels(std::move(levelsData)) {}

void IngameShowcaseLevelService::SetLevel(Sprocklet::Game::Level* running) {
    level = LevelRef(running);
    // A new controller for each level drops the earlier level's mistakes; before the first call
    // LevelMistakes() returns null.
    mistakes = std::make_unique<Sprocklet::Game::LevelMistakesController>(levels);
}

const Sprocklet::Data::ReferenceLevel* IngameShowcaseLevelService::CurrentReferenceLevel() const {
    const Sprocklet::Game::Level* running = level.Get();
    return running ? &running->Reference() : nullptr;
}

void IngameShowcaseLevelService::RestartSegment() {
    // Counts the request even when there is no level left to act on.
    ++restarts;
    if (Sprocklet::Game::Level* running = level.Get()) running->MoveToNextSegment();
}

void IngameShowcaseLevelService::ExitLevel() {
    ++exits;
    if (Sprocklet::Game::Level* running = level.Get()) running->Dispose();
}

void IngameShowcaseLevelService::StopAndFinishLevel(bool isWin, int) {
    // The outcome is only recorded and logged; the level is not disposed here.
    finishes.push_back(isWin);
    engine::Log::Info(std::string("Ingame showcase: the level ends ") + (isWin ? "won." : "lost."));
}

Sprocklet::Game::IInGameScreen* IngameShowcaseLevelUi::ActiveInGameScreen() {
    auto* root = Modules::UiKit::UiManager::Instance();
    auto* screens = root ? root->ScreenManager() : nullptr;
    return screens ? screens->GetActiveScreen<Sprocklet::Gui::InGameScreen>() : nullptr;
}

void IngameShowcaseSegment::Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) {
    InitializeBase(owner, segmentId);
}

}  // namespace Vexo::Gui::Dev
