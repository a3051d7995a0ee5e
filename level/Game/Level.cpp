/*
 * Drives a level as a loop over its segment list. Initialize stores the level's data and requests
 * the segment at the given index; the ad's answer leads to OnSegmentCreated, which builds the
 * segment and listens for its completion. A completion starts a delay, after which the in-game
 * screen's answer reaches FinishActiveSegment, and that either steps currentSegmentIndex and
 * requests again or stops the level. Callbacks handed to the ads, the cameras and the screen hold
 * a Ref to the level and do nothing once it is gone. Dispose cancels a pending delay and removes
 * the active segment.
 */
#include "level/Game/Level.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "foundation/Scheduling/Scheduler.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Contracts/IAnnouncerPopup.h"
#include "level/Contracts/IInGameScreen.h"
#include "level/Contracts/ILevelUi.h"
#include "level/Game/GameManager.h"
#include "level/Segments/IStagedSegment.h"
#include "level/Segments/LevelSegmentBase.h"
#include "puzzle/Liquids/LiquidCameraController.h"
#include "services/Data/Levels/ActiveLevelInfo.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Themes/ThemesData.h"

namespace Sprocklet::Game {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;

ENGINE_REGISTER_TYPE(Level) {
    r.Name("Sprocklet.Game.Level").Base<engine::scene::Component>().Interface<Vexo::Services::IThemedLevel>();
}

namespace {

// What the data and asset services below read of the running level.
class ActiveInfo : public Sprocklet::Data::IActiveLevelInfo {
public:
    // The shared object can outlive the level, so it holds a Ref and answers index 0 and None once
    // the level is gone.
    explicit ActiveInfo(Level& level) : level(&level) {}
    int CurrentSegmentIndex() const override { return level ? level->CurrentSegmentIndex() : 0; }
    SpecialMechanicsType SpecialMechanicType() const override {
        return level ? level->SpecialMechanicType() : SpecialMechanicsType::None;
    }

private:
    engine::scene::Ref<Level> level;
};

Vexo::Services::ServicesHub& Hub() {
    return Vexo::Services::ServicesHub::Instance();
}

std::shared_ptr<Sprocklet::Input::IInputService> InputService() {
    return Modules::Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(Hub().Container());
}

// Without an input service the request is dropped.
void ChangeInputState(bool canSend) {
    if (auto input = InputService()) input->ChangeInputState(canSend);
}

Sprocklet::Services::Events::LevelEvents& LevelEvents() {
    return Hub().GameEventService()->LevelEvents();
}

std::shared_ptr<Sprocklet::Data::LevelsData> LevelsData() {
    return Sprocklet::Data::DataHub::Instance()->Levels();
}

}  // namespace

Level::Level() = default;
Level::~Level() = default;

// The reference and the index are stored first because CreateLevelSegment and the active-level
// info read them. Without an advertising manager the segment is built before this returns; with
// one it may appear later.
void Level::Initialize(const Sprocklet::Data::ReferenceLevelGroup& group, const Sprocklet::Data::ReferenceLevel& level,
                       std::function<void()> onSegmentStart, int segmentIndex, bool isReplaySegment) {
    referenceGroup = group;
    reference = level;
    currentSegmentIndex = segmentIndex;
    onSegmentChange = std::move(onSegmentStart);
    activeInfo = std::make_shared<ActiveInfo>(*this);
    Sprocklet::Data::ActiveLevelInfo::Set(activeInfo);
    // A replay starts over from the first segment: what earlier segments stashed is not paid twice.
    LevelCollectiblesHandler::ClearLevelCounts();
    // Replaying a segment is not a new start of the level, so the event is left out.
    if (!isReplaySegment) LevelEvents().StartLevel();
    CreateLevelSegment();
    isDisabledResetSegment = false;
}

bool Level::IsSuccessCurrentSegment() const {
    const LevelSegmentBase* segment = ActiveSegment();
    return segment && segment->WasSegmentCompletedSuccessfully();
}

IInGameScreen* Level::ActiveGameScreen() {
    if (IInGameScreen* cached = gameScreen.Get()) return cached;
    auto ui = Modules::General::Services::GetService<ILevelUi>();
    // A null answer does not stick: the next call asks the UI again, which lets OnUpdate notice
    // the screen once it appears.
    gameScreen = ui ? ui->ActiveInGameScreen() : nullptr;
    return gameScreen.Get();
}

IAnnouncerPopup* Level::Popup() {
    if (IAnnouncerPopup* cached = popup.Get()) return cached;
    auto ui = Modules::General::Services::GetService<ILevelUi>();
    popup = ui ? ui->AnnouncerPopup() : nullptr;
    return popup.Get();
}

Vexo::Services::ThemeType Level::GetCurrentLevelThemeType() const {
    if (reference.isSpecialLevelTheme) return reference.themeType;
    auto themes = Sprocklet::Data::DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
    return themes ? themes->GetCurrentThemeType() : Vexo::Services::ThemeType::None;
}

// On a Dungeon level at segment 2 whose cart index is 1 the result is 1; on any other level it is
// 2. A Dungeon segment without stages, or no active segment, gives 0.
int Level::GetCurrentStageIndex() const {
    if (ShouldUpdateScreenEachSegment()) {
        const auto* staged = dynamic_cast<const IStagedSegment*>(ActiveSegment());
        return staged ? staged->CartIndex() : 0;
    }
    return currentSegmentIndex;
}

int Level::GetStagesCount() const {
    if (ShouldUpdateScreenEachSegment()) {
        const auto* staged = dynamic_cast<const IStagedSegment*>(ActiveSegment());
        return staged ? staged->CartsCount() : 0;
    }
    return SegmentCount();
}

void Level::CreateLevelSegment() {
    // With three segments the indexes 0 to 2 pass; an empty list rejects 0 too. A rejected index
    // requests no ad and creates nothing.
    if (currentSegmentIndex < 0 || currentSegmentIndex >= SegmentCount()) {
        engine::Log::Error("Level '" + reference.Id() + "': no segment " + std::to_string(currentSegmentIndex));
        return;
    }
    const std::string path = reference.segments[static_cast<size_t>(currentSegmentIndex)];
    // The answer may come later than the request: it only goes on while this level lives.
    engine::scene::Ref<Level> self(this);
    // The path is captured by value, so a late answer builds the segment that was asked for. The
    // result is ignored: whether the ad was shown, failed or was not available, play goes on.
    auto onAnswer = [self, path](AdActionResultType) {
        if (Level* level = self.Get()) level->OnSegmentCreated(path);
    };
    if (auto ads = Modules::General::Services::AdvertisingManager<IAdvertisingManager>())
        ads->TryShowAdByModule(AdModule::Interstitial, "BeforeSegment", onAnswer);
    else
        onAnswer(AdActionResultType::NotAvailable);
}

void Level::OnSegmentCreated(const std::string& path) {
    // Lifts the input block set by CompleteLevelWithDelay. It comes before the template check, so
    // a missing template does not leave the input off.
    ChangeInputState(true);
    mvpSegmentMatrix.reset();
    auto blueprint = engine::content::ContentManager::Load<LevelSegmentBase>(path);
    if (!blueprint) {
        engine::Log::Error("Level '" + reference.Id() + "': no segment template at " + path);
        return;
    }
    LevelSegmentBase& segment = engine::scene::Instantiate(blueprint.get(), &GetTransform());
    // Set before Initialize, so that code reached from there already finds the new segment through
    // ActiveSegment().
    activeLevelSegment = &segment;
    segment.Initialize(*this, blueprint->GetSceneObject().Name());
    segment.OnComplete.Add(GetOwner(), [this] { CompleteLevelWithDelay(); });
    // A liquid camera runs the tutorials when its start movement ends; it is told whether an
    // announcer was shown before this segment's own.
    auto* liquidCamera =
        segment.GetSceneObject().GetComponentInChildren<Sprocklet::Pipes::LiquidCameraController>(true);
    if (liquidCamera) {
        engine::scene::Ref<LevelSegmentBase> started(&segment);
        engine::scene::Ref<Level> self(this);
        liquidCamera->SetCameraStartMovementSettings(wasPopupShown, [self, started] {
            Level* level = self.Get();
            if (LevelSegmentBase* s = started.Get(); s && level) level->UpdateTutorialsOnScreen(*s);
        });
    }
    StartSegmentView(segment, liquidCamera != nullptr);
}

// The announcer, the segment-start notice, then the pre-zoom or the tutorials.
void Level::StartSegmentView(LevelSegmentBase& segment, bool hasLiquidCamera) {
    ShowAnnouncer();
    SendSegmentChange();
    if (!activeLevelSegment) return;  // a segment-start listener ended the level
    // The tutorials are left to the callback the liquid camera got in OnSegmentCreated; running
    // them here as well would start them during its movement. There is no pre-zoom on this path.
    if (hasLiquidCamera) {
        LevelEvents().StartSubLevel();
        return;
    }
    std::optional<float> orthoSize;
    const std::optional<engine::Vector3> target = segment.ZoomTargetPosition(orthoSize);
    GameManager* game = GameManager::InstanceIfExist();
    engine::render::Camera* camera = game ? game->GameCamera() : nullptr;
    if (target) {
        // Taken before the pre-zoom event goes out, so it keeps the view from before the camera
        // moves. Without a game camera it stays empty.
        if (camera) mvpSegmentMatrix = camera->ProjectionMatrix() * camera->CameraToWorldMatrix();
        engine::scene::Ref<LevelSegmentBase> zoomed(&segment);
        engine::scene::Ref<Level> self(this);
        const auto levels = LevelsData();
        // The segment's own size wins: if it gives 5, 5 is used. Otherwise the levels data
        // decides, and 8 is the last resort without that data.
        LevelEvents().PrezoomSegmentObject(*target, orthoSize.value_or(levels ? levels->ObjectZoomSize() : 8.f),
                                           [self, zoomed] {
                                               Level* level = self.Get();
                                               if (LevelSegmentBase* s = zoomed.Get(); s && level)
                                                   level->UpdateTutorialsOnScreen(*s);
                                           });
    } else {
        UpdateTutorialsOnScreen(segment);
    }
    LevelEvents().StartSubLevel();
}

// The first segment is created inside the "gameplay" entry, which shows the in-game screen only after
// the level has started; the valve and pin captions go beside that screen, so they wait for it.
// Without a UI at all there is nothing to wait for.
void Level::UpdateTutorialsOnScreen(LevelSegmentBase& segment) {
    const bool hasUi = Modules::General::Services::GetService<ILevelUi>() != nullptr;
    if (!hasUi || ActiveGameScreen()) {
        tutorialsWaitingForScreen = nullptr;
        segment.UpdateTutorials();
        return;
    }
    // OnUpdate picks the segment up from here. Only one can wait, and a later one replaces it.
    tutorialsWaitingForScreen = &segment;
}

void Level::OnUpdate() {
    LevelSegmentBase* waiting = tutorialsWaitingForScreen.Get();
    // The waiting segment is tested first, so the UI is not asked on frames when nothing waits. A
    // segment destroyed in the meantime reads as null and is skipped.
    if (!waiting || !ActiveGameScreen()) return;
    // Cleared before the call, so the tutorials run once for each wait.
    tutorialsWaitingForScreen = nullptr;
    waiting->UpdateTutorials();
}

void Level::ShowAnnouncer() {
    const auto levels = LevelsData();
    if (!levels) return;
    const auto show = [this](const std::shared_ptr<engine::render::Sprite>& sprite) {
        if (!sprite) return;
        if (IAnnouncerPopup* announcer = Popup()) {
            announcer->SetLabel(sprite, std::nullopt, std::nullopt, false, false);
            wasPopupShown = true;
        }
    };
    // The mechanic's announcer has priority. The level type's one gets its turn only if nothing
    // was shown, which includes a mechanic without a sprite. The flag is not reset between
    // segments, so a level shows one announcer in total, but a failed attempt is repeated on the
    // next segment.
    if (!wasPopupShown && reference.specialMechanicsType != SpecialMechanicsType::None)
        show(levels->GetMechanicLevelAnnouncer(reference.specialMechanicsType));
    if (!wasPopupShown && reference.levelSpecialType != LevelContentType::None)
        show(levels->GetStartLevelAnnouncer(reference.levelSpecialType));
}

void Level::SendSegmentChange() {
    if (onSegmentChange) onSegmentChange();
}

void Level::CompleteLevelWithDelay() {
    if (IInGameScreen* screen = ActiveGameScreen()) screen->SetCanPressReplay(false);
    // A second completion during the delay must not start another countdown, or the outcome would
    // be handed to the screen twice.
    if (completeLevelTween.IsActive()) return;
    const LevelSegmentBase* segment = ActiveSegment();
    const auto levels = LevelsData();
    float delay = 0.f;
    // A roomless segment waits SegmentResultDelay(); one with a room, or a missing segment, waits
    // RoomSegmentResultDelay(). Without levels data the delay stays 0.
    if (levels)
        delay = segment && segment->IsRoomless() ? levels->SegmentResultDelay() : levels->RoomSegmentResultDelay();
    // Input stays off through the delay and the result, until OnSegmentCreated turns it on for the
    // next segment.
    ChangeInputState(false);
    completeLevelTween = engine::tween::DelayedCall(
                             GetOwner(), delay,
                             [this] {
                                 // The handle is dropped first, so the next segment's completion
                                 // is not mistaken for a repeat of this one.
                                 completeLevelTween = {};
                                 LevelSegmentBase* finished = ActiveSegment();
                                 IInGameScreen* screen = ActiveGameScreen();
                                 if (!screen) {
                                     engine::Log::Error("Level '" + reference.Id() +
                                                        "': no in-game screen to show the segment outcome on");
                                     return;
                                 }
                                 engine::scene::Ref<Level> self(this);
                                 // The screen is told whether the segment succeeded, but what
                                 // happens next depends on the isClear it answers with. A missing
                                 // segment counts as not successful.
                                 screen->TurnOnSegment(finished && finished->WasSegmentCompletedSuccessfully(),
                                                       finished, [self](bool isClear) {
                                                           if (Level* level = self.Get())
                                                               level->FinishActiveSegment(isClear);
                                                       });
                             },
                             true)
                             .SetId(DelayCompleteTweenId);
    isDisabledResetSegment = true;
}

void Level::FinishActiveSegment(bool isClearSegment) {
    auto levelService = Hub().LevelService();
    if (isClearSegment) {
        Hub().PlayerDataService()->SetWasFirstSegmentCompleted(true);
        // With three segments, clearing index 1 goes on to index 2, since 1 < 2; clearing index 2
        // finishes the level as won.
        if (currentSegmentIndex < SegmentCount() - 1)
            GoToNextSegment();
        else
            Finish();
    } else {
        // A loss ends the whole level at once and reports the index of the segment it was lost on.
        levelService->StopAndFinishLevel(false, currentSegmentIndex);
    }
}

void Level::Finish() {
    Hub().LevelService()->StopAndFinishLevel(true, currentSegmentIndex);
}

void Level::GoToNextSegment() {
    // The index moves first because MoveToNextSegment creates whatever segment it points at.
    ++currentSegmentIndex;
    MoveToNextSegment();
    // A Dungeon's stages are the active segment's carts, so the screen's stages are set again
    // after the move.
    if (ShouldUpdateScreenEachSegment()) {
        if (IInGameScreen* screen = ActiveGameScreen())
            screen->CreateStages(GetStagesCount(), LevelContentType::Dungeon);
    }
}

// Leaves the index alone, so calling it directly rebuilds the current segment from its template.
void Level::MoveToNextSegment() {
    DestroyActiveSegment();
    CreateLevelSegment();
    isDisabledResetSegment = false;
}

void Level::DestroyActiveSegment() {
    LevelSegmentBase* segment = ActiveSegment();
    if (!segment) return;
    // The segment cleans up while its object is still active; only then is the object switched off
    // and destroyed. The reset at the end makes ActiveSegment() null, so a repeated call does
    // nothing.
    segment->DisposeSegment();
    engine::scene::SceneObject& object = segment->GetSceneObject();
    object.SetActive(false);
    engine::scene::Destroy(&object);
    activeLevelSegment.Reset();
}

void Level::Dispose() {
    // The pending delay goes first, so its callback cannot hand a destroyed segment to the screen.
    // The kill works by id, which is the same constant for every Level.
    engine::tween::Kill(DelayCompleteTweenId);
    completeLevelTween = {};
    DestroyActiveSegment();
    // A level left unfinished pays nothing into the next one.
    LevelCollectiblesHandler::ClearLevelCounts();
    if (auto scheduler = Modules::General::Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(this);
}

}  // namespace Sprocklet::Game
