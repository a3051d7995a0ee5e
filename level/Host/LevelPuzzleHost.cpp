/*
 * Gives the puzzle code its view of the running level by forwarding calls to the level, its active
 * segment, the game root or the UI. Each query looks its target up again, from the level service
 * to the level to the segment, so the answers follow level and segment changes without any
 * refresh. Where a link is missing, the query returns a neutral value such as null, None or false.
 * In the other direction, the host watches each started segment and raises onSegmentComplete when
 * it ends.
 */
#include "level/Host/LevelPuzzleHost.h"

#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "level/Contracts/ILevelUi.h"
#include "level/Game/GameManager.h"
#include "level/Game/Level.h"
#include "level/Segments/LevelSegmentBase.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Game {

ENGINE_REGISTER_TYPE(LevelPuzzleHost) {
    r.Name("Sprocklet.Game.LevelPuzzleHost").Interface<Sprocklet::Pipes::IPuzzleHost>();
}

namespace {

std::shared_ptr<Vexo::Services::ILevelService> LevelService() {
    return Modules::Trellon::Ioc::GetService<Vexo::Services::ILevelService>(
        Vexo::Services::ServicesHub::Instance().Container());
}

std::shared_ptr<ILevelUi> Ui() {
    return Modules::General::Services::GetService<ILevelUi>();
}

}  // namespace

// Each new segment gets one completion watcher, so the puzzle hears every segment end once.
LevelPuzzleHost::LevelPuzzleHost() {
    if (auto service = LevelService())
        service->OnSegmentStart().Add(lifetime.GetOwner(),
                                      [this](Vexo::Services::ILevelService::LevelRef) { WatchSegment(); });
    // A segment may already be active when the host is created; its start notice has passed, so it
    // is picked up here.
    WatchSegment();
}

LevelPuzzleHost::~LevelPuzzleHost() = default;

void LevelPuzzleHost::WatchSegment() {
    LevelSegmentBase* segment = ActiveSegment();
    // A start notice for the segment already being watched is ignored. A second watcher would
    // carry its own flag, and one completion would then be raised twice.
    if (!segment || watchedSegment == engine::scene::Ref<LevelSegmentBase>(segment)) return;
    watchedSegment = segment;
    // The flag is shared, so copies of the callback see the same value and a segment that
    // completes again is not reported again.
    auto raised = std::make_shared<bool>(false);
    segment->OnComplete.Add(segment->GetOwner(), [this, raised] {
        if (*raised) return;
        *raised = true;
        onSegmentComplete.Raise();
    });
}

// Null without a level service as well as between levels; the level and segment queries below all
// rest on this check.
Level* LevelPuzzleHost::RunningLevel() const {
    auto service = LevelService();
    return service ? service->ActiveLevel().Get() : nullptr;
}

LevelSegmentBase* LevelPuzzleHost::ActiveSegment() const {
    Level* level = RunningLevel();
    return level ? level->ActiveSegment() : nullptr;
}

engine::render::Camera* LevelPuzzleHost::GameCamera() const {
    GameManager* game = GameManager::InstanceIfExist();
    return game ? game->GameCamera() : nullptr;
}

engine::scene::Transform* LevelPuzzleHost::GameRoot() const {
    GameManager* game = GameManager::InstanceIfExist();
    return game ? game->GameRoot() : nullptr;
}

engine::scene::SceneObject* LevelPuzzleHost::LevelObject() const {
    Level* level = RunningLevel();
    return level ? &level->GetSceneObject() : nullptr;
}

LevelContentType LevelPuzzleHost::LevelKind() const {
    Level* level = RunningLevel();
    return level ? level->Reference().levelSpecialType : LevelContentType::None;
}

SpecialMechanicsType LevelPuzzleHost::SpecialMechanicType() const {
    Level* level = RunningLevel();
    return level ? level->SpecialMechanicType() : SpecialMechanicsType::None;
}

Vexo::Services::ThemeType LevelPuzzleHost::CurrentLevelThemeType() const {
    Level* level = RunningLevel();
    return level ? level->GetCurrentLevelThemeType() : Vexo::Services::ThemeType::None;
}

std::optional<engine::Matrix4x4> LevelPuzzleHost::MvpSegmentMatrix() const {
    // Empty without a level, but also while the running level holds no pre-zoom view, so an empty
    // result does not mean that no level runs.
    Level* level = RunningLevel();
    return level ? level->MvpSegmentMatrix() : std::nullopt;
}

bool LevelPuzzleHost::WasSegmentCompletedSuccessfully() const {
    LevelSegmentBase* segment = ActiveSegment();
    return segment && segment->WasSegmentCompletedSuccessfully();
}

void LevelPuzzleHost::SetCharactersState(Sprocklet::Characters::CharactersState state, float waitTime,
                                         std::function<void()> onComplete) {
    // Without an active segment the request is dropped and onComplete is not called, so a caller
    // cannot count on it to go on.
    if (LevelSegmentBase* segment = ActiveSegment())
        segment->SetCharactersState(state, waitTime, std::move(onComplete));
}

const Sprocklet::Pipes::FinalConnectorsList* LevelPuzzleHost::FinalConnectors() const {
    LevelSegmentBase* segment = ActiveSegment();
    return segment ? segment->FinalConnectors() : nullptr;
}

engine::scene::Transform* LevelPuzzleHost::TutorialTextRoot() const {
    LevelSegmentBase* segment = ActiveSegment();
    return segment ? segment->TutorialTextRoot() : nullptr;
}

engine::scene::Transform* LevelPuzzleHost::LiquidContainer() {
    LevelSegmentBase* segment = ActiveSegment();
    return segment ? segment->LiquidContainer() : nullptr;
}

void LevelPuzzleHost::SetInitConnector(Sprocklet::Pipes::BaseConnector* connector) {
    // The connector is not kept for later: if no segment is active, the call has no effect.
    if (LevelSegmentBase* segment = ActiveSegment()) segment->SetInitConnector(connector);
}

engine::render::Camera* LevelPuzzleHost::UiCamera() const {
    auto ui = Ui();
    return ui ? ui->UiCamera() : nullptr;
}

engine::scene::Transform* LevelPuzzleHost::ActiveScreenParent() const {
    auto ui = Ui();
    return ui ? ui->ActiveScreenParent() : nullptr;
}

float LevelPuzzleHost::CanvasScaleFactor() const {
    auto ui = Ui();
    // The fallback is 1 rather than 0, so sizes multiplied or divided by it stay unchanged without
    // a UI.
    return ui ? ui->CanvasScaleFactor() : 1.f;
}

}  // namespace Sprocklet::Game
