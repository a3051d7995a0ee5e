/*
 * Drives the in-game HUD and the overlay that closes a segment. Enabling the screen fills the HUD
 * from the running level and hooks up the buttons, and the level service's segment-start event
 * then moves the stage dots. TurnOnSegment stores the outcome and a callback, aims the camera and
 * schedules the delayed overlay steps with the screen as their target. The buttons that close the
 * overlay lead to HideSegmentScreen, which cleans up inside a fade and then either restarts the
 * segment or hands the stored outcome to the callback. Services are looked up once on wake or at
 * the point of use, and a missing one is skipped, logged or replaced by a default.
 */
#include "screens/Gui/Ingame/InGameScreen.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"
#include "level/Game/GameManager.h"
#include "level/Game/Level.h"
#include "level/Segments/IStagedSegment.h"
#include "level/Segments/LevelSegment.h"
#include "level/Service/LevelMistakesController.h"
#include "screens/Gui/Ingame/LabelsHandler.h"
#include "screens/Gui/Ingame/MasksHandler.h"
#include "screens/Gui/Ingame/RoomMarker.h"
#include "screens/Gui/Ingame/StarsHandler.h"
#include "services/Assets/IAssetServices.h"
#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"
#include "ui/GameFlow/IGameRootFlow.h"
#include "ui/UiKit/Ads/IUiAdsController.h"
#include "ui/UiKit/Fades/IScreenFade.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "util/Localization/ExtensionLocalization.h"

namespace Sprocklet::Gui {

// The string keys are independent of the member names: renaming a member leaves its key as it was,
// while changing a string changes the key the field is registered under. A new authored reference
// needs an entry here as well as its declaration.
ENGINE_REGISTER_TYPE(InGameScreen) {
    using S = InGameScreen;
    r.Name("Sprocklet.Gui.InGameScreen").Base<Modules::UiKit::UiScreen>().Interface<Sprocklet::Game::IInGameScreen>();
    r.Constructor<>();
    r.Field("restartSegmentButton", &S::restartSegmentButton)
        .Field("moveToMenuButton", &S::moveToMenuButton)
        .Field("cheatNextButton", &S::cheatNextButton)
        .Field("levelText", &S::levelText)
        .Field("stagesHolder", &S::stagesHolder)
        .Field("levelInfoRoot", &S::levelInfoRoot)
        .Field("stagesRoot", &S::stagesRoot)
        .Field("stagesBlueprint", &S::stagesBlueprint)
        .Field("coinsCounter", &S::coinsCounter)
        .Field("keysCounter", &S::keysCounter)
        .Field("labelsRoot", &S::labelsRoot)
        .Field("cartsProgressBarRoot", &S::cartsProgressBarRoot)
        .Field("cartsRoot", &S::cartsRoot)
        .Field("cartStageBlueprint", &S::cartStageBlueprint)
        .Field("segmentsRoot", &S::segmentsRoot)
        .Field("sequence", &S::sequence)
        .Field("buttonsWinRoot", &S::buttonsWinRoot)
        .Field("buttonsLoseRoot", &S::buttonsLoseRoot)
        .Field("spawnPoint", &S::spawnPoint)
        .Field("continueButton", &S::continueButton)
        .Field("restartButton", &S::restartButton)
        .Field("skipSegmentRewardButton", &S::skipSegmentRewardButton);
}

namespace {

using Modules::Analytics::LevelResult;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::UiKit::IScreenFade;
using Vexo::Services::HapticType;

// Tolerance for recognising the base sizes 14 and 18 in OrthoSizeFor, since a room marker supplies
// its size as a float.
constexpr float Epsilon = 1e-4f;
// Matches the small base size that OrthoSizeFor tests for. Another value here would lose the
// small-size lower limit and the reduction above 19.
constexpr float PlumberZoomSize = 14.f;
const engine::Vector3 PlumberTargetOffset(0.f, 3.6f, 0.f);
const engine::Vector3 RoomTargetOffset(0.f, 4.f, 0.f);

void PlaySound(const char* key) {
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>()) sounds->Play(key);
}

void PlayHaptic(HapticType type) {
    if (auto vibration = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IVibrationService>())
        vibration->PlayVibration(type);
}

// Without a game manager no-fail counts as off, so a loss stays a loss.
bool IsNoFailTurnedOn() {
    auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
    return game && game->IsNoFailTurnedOn();
}

void SetMusic(MusicState state) {
    if (auto root = Modules::General::Services::GetService<IGameRootFlow>())
        root->SetMusic(state);
    else
        engine::Log::Warning("InGameScreen: no game root flow is registered; the music stays as it is.");
}

// Exactly one side answers: with a manager the request is responsible for passing the callback on,
// and without one the callback gets NotAvailable right here. Callers can therefore put the next
// step of the flow in the callback alone.
void Ask(const std::function<void(Modules::General::Abstraction::IAdvertisingManager&)>& request,
         const InGameScreen::AdCallback& callback) {
    if (auto ads = Modules::General::Services::AdvertisingManager()) {
        request(*ads);
        return;
    }
    // The flow goes on whatever the answer, so it must get one.
    if (callback) callback(AdActionResultType::NotAvailable);
}

}  // namespace

// Scales base size c by how the screen compares with the 1242x2208 reference. At the reference
// itself w and h are both 1 and c comes back unchanged, as it does on any screen that is
// relatively wider than the reference.
float InGameScreen::OrthoSizeFor(float c, float screenWidth, float screenHeight) {
    const float w = screenWidth / ReferenceWidth;
    const float h = screenHeight / ReferenceHeight;
    float o = c;
    // Only relatively taller screens are adjusted; the 0.005 margin ignores rounding, as on
    // 750x1334 where w is 0.6039 and h is 0.6042. On 828x1792 the mean of w and h is about 0.74,
    // so 14 becomes 14 / 0.8116 = 17.25. On 1125x2436 the mean is just over 1, so 18 becomes 18 *
    // 0.9058 = 16.3.
    if (h > w && std::fabs(h - w) > 0.005f) o = (w + h) / 2.f >= 1.f ? c * w : c / h;
    const bool isSmall = std::fabs(c - 14.f) < Epsilon;
    const bool isBig = std::fabs(c - 18.f) < Epsilon;
    // Pulls back sizes that grew too far: on 720x1600, 14 gives 19.32 and ends at 16.32, and 18
    // gives 24.84 and ends at 21.84. Base 14 also has a floor: 1125x2436 gives 12.68, which is
    // raised to 14. Base 18 has no such floor, and other base sizes get neither correction.
    if ((isSmall && o > 19.f) || (isBig && o > 24.f))
        o -= 3.f;
    else if (isSmall && o < c)
        o = c;
    return o;
}

// Null when OnWake found no event service, so callers test the result before reporting anything.
Sprocklet::Services::Events::LevelEvents* InGameScreen::LevelEvents() const {
    return gameEvents ? &gameEvents->LevelEvents() : nullptr;
}

// Asks the level service each time instead of caching, so the answer follows level changes. Null
// means no service or no running level.
Sprocklet::Game::Level* InGameScreen::ActiveLevel() const {
    return levelService ? levelService->ActiveLevel().Get() : nullptr;
}

bool InGameScreen::Cheats() const {
    auto ui = UiManager();
    return ui && ui->Cheats();
}

// Reads the overlay root's own active flag, the one TurnOnSegment sets and HideSegmentScreen
// clears.
bool InGameScreen::IsOverlayShown() const {
    const engine::scene::Transform* root = segmentsRoot.Get();
    return root && root->GetSceneObject().ActiveSelf();
}

// Caches the two services and the handlers that sit on this same object, and hides the overlay so
// the screen starts with the HUD alone. A missing service is logged once here; later uses just
// test the pointer.
void InGameScreen::OnWake() {
    UiScreen::OnWake();
    levelService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ILevelService>();
    gameEvents = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>();
    if (!levelService) engine::Log::Error("InGameScreen: no level service in the hub.");
    if (!gameEvents) engine::Log::Error("InGameScreen: no game event service in the hub.");
    labelsHandler = engine::Ref<LabelsHandler>(GetSceneObject().GetComponent<LabelsHandler>());
    masksHandler = engine::Ref<MasksHandler>(GetSceneObject().GetComponent<MasksHandler>());
    SetGroupShown(segmentsRoot.Get(), false);
    if (auto* skip = skipSegmentRewardButton.Get()) skip->Initialize(SkipPlacement);
}

// Fills the HUD before subscribing, so the dots already exist when the first segment-start event
// moves them. Each listener added here needs its counterpart in OnDisable, or enabling the screen
// again would register it twice.
void InGameScreen::OnEnable() {
    UiScreen::OnEnable();
    const Sprocklet::Game::Level* level = ActiveLevel();
    SetMusic(level && level->Reference().IsBonus() ? MusicState::InGameBonus : MusicState::InGame);
    ShowMenu();

    const engine::Owner owner = GetOwner();
    if (auto* b = restartSegmentButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &InGameScreen::RestartSegmentButton_OnClick));
    if (auto* b = moveToMenuButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &InGameScreen::MoveToMenuButton_OnClick));
    // Remembers whether the cheat listener was added. Cheats can be switched while the screen is
    // up, so OnDisable relies on this flag and not on a fresh query.
    cheatListened = Cheats();
    if (auto* b = cheatNextButton.Get()) {
        b->GetSceneObject().SetActive(cheatListened);
        if (cheatListened)
            b->onClick.AddListener(owner, engine::Delegate<void()>(this, &InGameScreen::CheatNextButton_OnClick));
    }
    if (auto* b = restartButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &InGameScreen::RestartButton_OnClick));
    if (auto* b = continueButton.Get())
        b->onClick.AddListener(owner, engine::Delegate<void()>(this, &InGameScreen::ContinueButton_OnClick));
    if (auto* skip = skipSegmentRewardButton.Get())
        skip->OnRewardedVideoButtonShow.Add(
            owner, engine::Delegate<void(Vexo::Gui::NoThanksRewardVideoButton*, AdActionResultType)>(
                       this, &InGameScreen::SkipButton_OnRewardedVideoButtonShow));
    if (levelService)
        levelService->OnSegmentStart().Add(owner, engine::Delegate<void(Vexo::Services::ILevelService::LevelRef)>(
                                                      this, &InGameScreen::UpdateSegmentInfo));
}

// Undoes OnEnable. Removal works by building a delegate from the same object and method as the one
// added, so the pairs must stay identical.
void InGameScreen::OnDisable() {
    if (auto* b = restartSegmentButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &InGameScreen::RestartSegmentButton_OnClick));
    if (auto* b = moveToMenuButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &InGameScreen::MoveToMenuButton_OnClick));
    if (auto* b = cheatNextButton.Get(); b && cheatListened)
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &InGameScreen::CheatNextButton_OnClick));
    cheatListened = false;
    if (auto* b = restartButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &InGameScreen::RestartButton_OnClick));
    if (auto* b = continueButton.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &InGameScreen::ContinueButton_OnClick));
    if (auto* skip = skipSegmentRewardButton.Get())
        skip->OnRewardedVideoButtonShow.Remove(
            engine::Delegate<void(Vexo::Gui::NoThanksRewardVideoButton*, AdActionResultType)>(
                this, &InGameScreen::SkipButton_OnRewardedVideoButtonShow));
    if (levelService)
        levelService->OnSegmentStart().Remove(
            engine::Delegate<void(Vexo::Services::ILevelService::LevelRef)>(this, &InGameScreen::UpdateSegmentInfo));
    // Cancels a pending StartFireworks too, which could otherwise start the loop after the stop
    // below.
    EndOverlaySteps();
    StopFireworks();
    UiScreen::OnDisable();
}

void InGameScreen::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> screenSettings,
                              std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(screenSettings, std::move(stateEvents));
    // Null when the flow passes a different settings class; MoveToMenuButton_OnClick checks for
    // that. The pointer is copied, not moved, into the base call above because it is still needed
    // here.
    settings = std::dynamic_pointer_cast<IngameScreenSettings>(screenSettings);
}

// Resets the HUD to the running level and the current balances. Dungeon levels swap the level info
// for the cart bar, and CreateStages may hide that bar again when there are no carts.
void InGameScreen::ShowMenu() {
    const Sprocklet::Game::Level* level = ActiveLevel();
    const LevelContentType kind = level ? level->Reference().levelSpecialType : LevelContentType::None;
    const bool isDungeon = kind == LevelContentType::Dungeon;
    if (auto* info = levelInfoRoot.Get()) info->SetActive(!isDungeon);
    SetGroupShown(cartsProgressBarRoot.Get(), isDungeon);

    if (auto* label = levelText.Get()) {
        auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
        const int number = player ? player->CurrentLevel() : 0;
        label->SetText(Quindle::Localizer::ExtensionLocalization::Translate(levelKey) + " " + std::to_string(number));
    }
    currentLevelContentType = kind;
    if (level) {
        // The dots must be built before the current stage is set, because SetCurrentStage only
        // touches dots that already exist.
        CreateStages(level->GetStagesCount(), kind);
        SetCurrentStage(level->GetCurrentStageIndex());
    } else {
        engine::Log::Error("InGameScreen: no level is running; the stage dots stay empty.");
        // An amount of zero still clears dots left from an earlier level and hides their holder.
        CreateStages(0, kind);
    }

    auto currency = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>();
    if (auto* coins = coinsCounter.Get()) coins->SetBaseValue(currency ? currency->GetMoney() : 0);
    if (auto* keys = keysCounter.Get()) keys->SetBaseValue(currency ? currency->GetKeys() : 0);
    // The UI root's counter stays up over the HUD: it shows the balance the HUD counters start from.
    if (auto ui = Modules::General::Services::GetService<Modules::UiKit::IUiManager>())
        if (auto* widget = ui->MoneyWidget()) widget->Initialize(currency ? currency->GetMoney() : 0);
}

// Picks the template and parent by level kind, then leaves the rebuilding to the other overload.
// Both kinds share the one stages list, so SetCurrentStage works the same for carts and segments.
void InGameScreen::CreateStages(int amount, LevelContentType levelKind) {
    if (levelKind == LevelContentType::Dungeon) {
        // A dungeon segment without carts (its opening choice) would show the bar as an empty box.
        SetGroupShown(cartsProgressBarRoot.Get(), amount > 0);
        CreateStages(amount, cartStageBlueprint.Get(), cartsRoot.Get());
    } else
        CreateStages(amount, stagesBlueprint.Get(), stagesRoot.Get());
}

// Replaces all children of root with amount fresh, unfilled dots. The list is cleared first, so
// even the early returns leave no references to old dots behind.
void InGameScreen::CreateStages(int amount, const GameStageItem* blueprint, engine::scene::Transform* root) {
    stages.clear();
    if (!root) {
        engine::Log::Error("InGameScreen: no root for the stage dots.");
        return;
    }
    // The children are collected before any is destroyed, so the index loop does not run over a
    // child list that is changing.
    std::vector<engine::scene::SceneObject*> old;
    for (size_t i = 0; i < root->ChildCount(); ++i) old.push_back(&root->Child(i).GetSceneObject());
    for (auto* child : old) {
        // Hides the old dot at once, so it does not show beside the new ones even if its removal
        // takes effect later.
        child->SetActive(false);
        engine::scene::Destroy(child);
    }
    if (auto* holder = stagesHolder.Get()) holder->SetActive(amount > 0);
    if (!blueprint) {
        if (amount > 0) engine::Log::Error("InGameScreen: no stage dot template.");
        return;
    }
    for (int i = 0; i < amount; ++i) {
        engine::scene::SceneObject& dot = engine::scene::Instantiate(&blueprint->GetSceneObject(), root);
        dot.SetActive(true);
        auto* item = dot.GetComponent<GameStageItem>();
        if (!item) continue;
        item->SetFilled(false);
        stages.emplace_back(item);
    }
}

// Fills the dots up to and including index: with three dots, index 1 fills the first two, and -1
// empties all of them. The cast keeps the comparison signed; as an unsigned value, -1 would fill
// the whole row.
void InGameScreen::SetCurrentStage(int index) {
    for (size_t i = 0; i < stages.size(); ++i)
        if (auto* dot = stages[i].Get()) dot->SetFilled(static_cast<int>(i) <= index);
}

// Runs on segment start. A staged segment counts its own carts, so its cart index wins; otherwise,
// or with no active segment, the level's stage index is used.
void InGameScreen::UpdateSegmentInfo(Vexo::Services::ILevelService::LevelRef level) {
    Sprocklet::Game::Level* running = level.Get();
    if (!running) return;
    if (const auto* staged = dynamic_cast<const Sprocklet::Game::IStagedSegment*>(running->ActiveSegment()))
        SetCurrentStage(staged->CartIndex());
    else
        SetCurrentStage(running->GetCurrentStageIndex());
}

void InGameScreen::SetGroupShown(engine::scene::Transform* group, bool shown) {
    if (group) group->GetSceneObject().SetActive(shown);
}

// Opens the outcome overlay. What the player sees follows isWin, while the result reported and
// later given to onClosed can differ under no-fail.
void InGameScreen::TurnOnSegment(bool isWin, LevelSegmentBase* segmentInfo, std::function<void(bool)> onClosed) {
    // Must come before the scheduling below: it drops steps left from an earlier overlay, which
    // would otherwise run against the new segment.
    EndOverlaySteps();
    callback = std::move(onClosed);
    currentSegment = engine::Ref<LevelSegmentBase>(segmentInfo);
    const bool isNoFail = IsNoFailTurnedOn();
    isSuccessCurrentSegment = isWin;
    auto* events = LevelEvents();
    if (isWin) {
        PlaySound("popup_perfect");
        PlaySound("win_background_ambience");
        if (events) events->FinishSubLevel(LevelResult::Complete);
    } else {
        PlaySound("lose_background_ambience");
        // With no-fail on, a lost segment is reported as Complete and stored as a success. isWin
        // stays false, so the loss sounds, delays, added mistake and stars still apply.
        if (isNoFail) {
            if (events) events->FinishSubLevel(LevelResult::Complete);
            isSuccessCurrentSegment = true;
        } else if (events) {
            events->FinishSubLevel(LevelResult::Fail);
        }
    }

    // The outcome camera: the plumber, or the segment's room.
    RoomMarker* marker = segmentInfo ? segmentInfo->GetComponentInChildren<RoomMarker>() : nullptr;
    engine::Vector3 target;
    float c = PlumberZoomSize;
    // The plumber takes priority when the segment allows the zoom and has one, with base size 14.
    // Next comes the room marker with its own size, and last the segment's position, or the origin
    // without a segment.
    if (segmentInfo && segmentInfo->CanApplyPlumberZoom() && segmentInfo->PlumberTransform()) {
        target = segmentInfo->PlumberTransform()->Position() + PlumberTargetOffset;
    } else if (marker) {
        target = marker->GetTransform().Position() + RoomTargetOffset;
        c = marker->OrthoSize();
    } else {
        engine::Log::Error(
            "InGameScreen: the segment has no RoomMarker; the outcome camera uses size 14 over the "
            "segment's position.");
        target = (segmentInfo ? segmentInfo->GetTransform().Position() : engine::Vector3::Zero()) + RoomTargetOffset;
    }
    const float o = OrthoSizeFor(c, static_cast<float>(engine::render::Screen::Width()),
                                 static_cast<float>(engine::render::Screen::Height()));
    if (auto* masks = masksHandler.Get()) {
        const bool isRoomless = segmentInfo && segmentInfo->IsRoomless();
        // The marker is dereferenced only when it exists; a roomless segment or one without a
        // marker gets the small mask.
        masks->SetWindowInfo(isRoomless || !marker ? RoomMarker::RoomType::Small : marker->GetRoomType());
    }
    if (events) events->PlayCompleteSegmentAnimation(target, o);

    // Both groups stay hidden until ButtonsStep picks one, so buttons from the previous outcome do
    // not flash up.
    SetGroupShown(buttonsWinRoot.Get(), false);
    SetGroupShown(buttonsLoseRoot.Get(), false);
    if (auto* labels = labelsHandler.Get()) labels->TurnOffLastLabel();

    // Counted from here, a loss shows its effect at 0.6 s, stars at 1 s and buttons at 2.4 s. A
    // win has no delay on its buttons, then the effect at 0.6 s, fireworks at 1 s and their haptic
    // at 1.6 s. The screen is the target of each call, which is what lets EndOverlaySteps cancel
    // them and keeps the captured this usable.
    auto scheduler = Modules::General::Scheduler::Instance();
    scheduler->CallMethodWithDelay(this,
                                   engine::Delegate<void()>([this, isWin, isNoFail] { ButtonsStep(isWin, isNoFail); }),
                                   isWin ? 0.f : FailButtonsDelay, false);
    // Recorded now so that StarsStep, a second later, counts this loss as well.
    if (!isWin && levelService)
        if (auto* mistakes = levelService->LevelMistakes()) mistakes->AddMistake(false);

    SetGroupShown(segmentsRoot.Get(), true);
    if (auto* overlay = sequence.Get()) overlay->PlayShowTransition();
    // Opening the overlay allows replay again, whatever SetCanPressReplay set before.
    canPressReplay = true;

    if (!isWin)
        scheduler->CallMethodWithDelay(this, engine::Delegate<void()>([this] { StarsStep(); }), StarsDelay, false);
    scheduler->CallMethodWithDelay(this, engine::Delegate<void()>([this, isWin] { EffectStep(isWin); }), EffectDelay,
                                   false);
}

// Shows one of the two button groups. No-fail gives a loss the win buttons, but the label and its
// pulse below need a real win.
void InGameScreen::ButtonsStep(bool isWin, bool isNoFail) {
    const bool showWin = isNoFail || isWin;
    SetGroupShown(buttonsLoseRoot.Get(), !showWin);
    SetGroupShown(buttonsWinRoot.Get(), showWin);
    // The transition belongs to the parent of the button groups and is played after the right
    // group has been activated.
    if (auto* win = buttonsWinRoot.Get())
        if (auto* parent = win->Parent())
            if (auto* groupSequence = parent->GetSceneObject().GetComponent<Modules::UiKit::DynamicElementsSequence>())
                groupSequence->PlayShowTransition();
    if (!isWin) return;
    if (auto* labels = labelsHandler.Get()) labels->ShowLabel(true, currentSegment.Get());
    engine::scene::Transform* root = labelsRoot.Get();
    if (!root) return;
    // After 1.3 s the label root swings between its own scale and 1.04 without end. The delayed
    // call takes the root as its target, so the Kill in EndOverlaySteps also reaches a pulse that
    // has not started yet.
    engine::tween::DelayedCall(
        GetOwner(), LabelPulseDelay,
        [root] {
            engine::tween::Scale(*root, 1.04f, 0.8f)
                .SetEase(engine::tween::Ease::InOutSine)
                .SetLoops(-1, engine::tween::LoopType::Yoyo);
        },
        true)
        .SetTarget(root);
}

// Scheduled only for losses. Without a mistakes controller it falls back to one star.
void InGameScreen::StarsStep() {
    auto* stars = GetComponentInChildren<StarsHandler>();
    if (!stars) return;
    auto* mistakes = levelService ? levelService->LevelMistakes() : nullptr;
    stars->SetStars(mistakes ? mistakes->GetStarsCountForLevel() : 1);
}

// Chooses the effect by liquid. A win uses Water; a loss uses None for roomless segments and for
// Gas, Pig and Lab levels, the final liquid for a pipe segment, and Water for anything else.
void InGameScreen::EffectStep(bool isWin) {
    using LiquidType = Sprocklet::Pipes::LiquidType;
    const LevelSegmentBase* segment = currentSegment.Get();
    LiquidType liquid = LiquidType::Water;
    if (!isWin) {
        const Sprocklet::Game::Level* level = segment ? segment->GetLevel() : nullptr;
        const LevelContentType kind = level ? level->Reference().levelSpecialType : LevelContentType::None;
        if ((segment && segment->IsRoomless()) || kind == LevelContentType::Gas || kind == LevelContentType::Pig ||
            kind == LevelContentType::Lab)
            liquid = LiquidType::None;
        else if (const auto* pipeSegment = dynamic_cast<const LevelSegment*>(segment))
            liquid = pipeSegment->FinalLiquid();
        PlaySound("lose");
    }
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    const Vexo::Services::Blueprint effect = assets ? assets->VFXService().LoadSegemntScreenEffect(liquid) : nullptr;
    // Without an effect the step ends here, so a win then gets no fireworks either.
    if (!effect) return;
    // The reference is kept so that HideSegmentScreen can destroy the effect while the fade runs.
    resultEffect = engine::Ref<engine::scene::SceneObject>(&engine::scene::Instantiate(effect.get(), spawnPoint.Get()));
    if (!isWin) return;
    Modules::General::Scheduler::Instance()->CallMethodWithDelay(
        this, engine::Delegate<void()>([this] { StartFireworks(); }), FireworksDelay, false);
}

// The flag is set only along with a sound handle, so StopFireworks never passes on a handle that
// Play did not return. The haptic is scheduled even without a sound service.
void InGameScreen::StartFireworks() {
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>()) {
        fireworksSound = sounds->Play("fireworks_loop");
        fireworksStarted = true;
    }
    Modules::General::Scheduler::Instance()->CallMethodWithDelay(
        this, engine::Delegate<void()>([] { PlayHaptic(HapticType::MediumImpact); }), FireworksHapticDelay, false);
}

// Can be called repeatedly: the flag is cleared on the first call and later ones return at once.
// Both OnDisable and the closing fade rely on this.
void InGameScreen::StopFireworks() {
    if (!fireworksStarted) return;
    fireworksStarted = false;
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>())
        sounds->Stop(fireworksSound);
}

// Unscheduling covers every call whose target is this screen, so work that should outlive the
// overlay must not be scheduled with the screen as target.
void InGameScreen::EndOverlaySteps() {
    if (auto scheduler = Modules::General::Scheduler::InstanceIfExist()) scheduler->UnscheduleAllMethodForTarget(this);
    if (auto* root = labelsRoot.Get()) {
        engine::tween::Kill(root);
        // Killing the tween can leave the label partway through its pulse, say at 1.02, and the
        // next pulse would start from there.
        root->SetLocalScale(engine::Vector3::One());
    }
}

void InGameScreen::HideSegmentScreen(bool isReplaySegment) {
    // The overlay's pending steps end with it: no effect or fireworks after the player moved on.
    EndOverlaySteps();
    // The fade callbacks may run after the screen is gone, so they hold a Ref and test it instead
    // of capturing this.
    engine::Ref<InGameScreen> self(this);
    IScreenFade::FadeInOutOrNow(
        IScreenFade::FadeType::DefaultFade,
        [self, isReplaySegment] {
            InGameScreen* screen = self.Get();
            if (!screen) return;
            if (screen->resultEffect.Get()) engine::scene::Destroy(screen->resultEffect);
            screen->resultEffect.Reset();
            // Repeated for steps scheduled between the button press and this point of the fade.
            screen->EndOverlaySteps();
            screen->SetGroupShown(screen->segmentsRoot.Get(), false);
            // The sublevel is reset before the restart or the callback, so that whatever they
            // start does not have its state reset afterwards.
            if (auto* events = screen->LevelEvents()) events->ResetSublevel();
            if (isReplaySegment) {
                if (screen->levelService) screen->levelService->RestartSegment();
            } else if (screen->callback) {
                // Called through a copy, because the callback may lead to TurnOnSegment, which
                // overwrites the member, or to the destruction of the screen. Replacing a
                // std::function while it runs would destroy the code being executed.
                auto next = screen->callback;
                next(screen->isSuccessCurrentSegment);
            }
            // Checked again because the restart or the callback may have removed the screen.
            if (InGameScreen* still = self.Get()) still->StopFireworks();
        },
        [self] {
            // Gives back the press that ContinueButton_OnClick took away. It runs for replays and
            // skips too, where the button is normally still enabled.
            if (InGameScreen* screen = self.Get())
                if (auto* button = screen->continueButton.Get()) button->SetInteractable(true);
        });
}

void InGameScreen::TryShowInterstitialAfterFail(AdCallback answer) {
    Ask([answer](auto& ads) { ads.TryShowAdByModule(AdModule::Interstitial, "AfterFail", answer); }, answer);
}

void InGameScreen::TryShowInterstitialToMenu(AdCallback answer) {
    Ask([answer](auto& ads) { ads.TryShowAdByModule(AdModule::Interstitial, "ToMenu", answer); }, answer);
}

// Replays the segment like RestartButton_OnClick, but asks for the ad under the "ToMenu"
// placement.
void InGameScreen::RestartButton_OnToMenu() {
    engine::Ref<InGameScreen> self(this);
    TryShowInterstitialToMenu([self](AdActionResultType) {
        if (InGameScreen* screen = self.Get()) screen->HideSegmentScreen(true);
    });
}

// Restarts from the HUD, with or without the overlay up. It reports Reload first, then goes
// through HideSegmentScreen, so the restart happens inside the fade once the ad request has
// answered, whatever the answer.
void InGameScreen::RestartSegmentButton_OnClick() {
    if (!canPressReplay) return;
    if (auto* events = LevelEvents()) events->FinishSubLevel(LevelResult::Reload);
    engine::Ref<InGameScreen> self(this);
    const auto then = [self](AdActionResultType) {
        if (InGameScreen* screen = self.Get()) screen->HideSegmentScreen(true);
    };
    // This request goes through the UI ads controller and not through Ask, so the missing-service
    // answer is given here.
    if (auto ads = Modules::General::Services::GetService<Modules::UiKit::IUiAdsController>())
        ads->TryShowInGameRestartInterstitial(then);
    else
        then(AdActionResultType::NotAvailable);
}

// Leaves the level inside the wave fade. The sublevel and level are reported as Exit before
// ExitLevel, while the level is still the active one, and the ad's answer then triggers the home
// callback.
void InGameScreen::MoveToMenuButton_OnClick() {
    if (!canPressReplay) return;
    // Without the flow's settings home could leave the level but never reach the menu.
    if (!settings) {
        engine::Log::Error(
            "InGameScreen: home needs IngameScreenSettings; the screen was given another settings "
            "class, so home does nothing.");
        return;
    }
    engine::Ref<InGameScreen> self(this);
    IScreenFade::FadeInOutOrNow(
        IScreenFade::FadeType::WaveFade,
        [self] {
            InGameScreen* screen = self.Get();
            if (!screen) return;
            if (auto* events = screen->LevelEvents()) {
                events->FinishSubLevel(LevelResult::Exit);
                events->FinishLevel(LevelResult::Exit, 0, 0);
            }
            if (screen->levelService) screen->levelService->ExitLevel();
            // The settings outlive the screen's hide; hold them for the answer.
            std::shared_ptr<IngameScreenSettings> held = screen->settings;
            screen->TryShowInterstitialToMenu([held](AdActionResultType) {
                if (held && held->OnHomeButtonPressed) held->OnHomeButtonPressed();
            });
        },
        nullptr);
}

void InGameScreen::CheatNextButton_OnClick() {
    // Checked again at the press, since cheats may have been turned off after the listener was
    // added.
    if (!Cheats()) return;
    engine::Log::Info("NEXT LEVEL");
    Sprocklet::Game::Level* level = ActiveLevel();
    // The level may be gone by the time the overlay closes, so the callback holds a Ref and does
    // nothing if it is empty.
    engine::Ref<Sprocklet::Game::Level> running(level);
    // Shows a normal win overlay for the active segment, but closing it finishes the whole level
    // regardless of the stored outcome.
    TurnOnSegment(true, level ? level->ActiveSegment() : nullptr, [running](bool) {
        if (auto* l = running.Get()) l->Finish();
    });
}

void InGameScreen::RestartButton_OnClick() {
    engine::Ref<InGameScreen> self(this);
    TryShowInterstitialAfterFail([self](AdActionResultType) {
        if (InGameScreen* screen = self.Get()) screen->HideSegmentScreen(true);
    });
}

// The button is disabled until the fade's second callback enables it again, so a double tap cannot
// run the outcome callback twice. If no button is assigned, the handler still closes the overlay.
void InGameScreen::ContinueButton_OnClick() {
    engine::ui::Button* button = continueButton.Get();
    if (button && !button->Interactable()) return;
    PlayHaptic(HapticType::MediumImpact);
    if (button) button->SetInteractable(false);
    HideSegmentScreen(false);
}

void InGameScreen::SkipButton_OnRewardedVideoButtonShow(Vexo::Gui::NoThanksRewardVideoButton*,
                                                        AdActionResultType result) {
    // Any other result leaves the overlay as it is, and the player can still choose another
    // button.
    if (result != AdActionResultType::Success) return;
    if (auto* events = LevelEvents()) events->FinishSubLevel(LevelResult::Skip);
    // Overrides the stored loss, so the callback receives true and the flow goes on as after a
    // win. It must be set before HideSegmentScreen, whose fade reads it.
    isSuccessCurrentSegment = true;
    HideSegmentScreen(false);
}

}  // namespace Sprocklet::Gui
