/*
 * Runs visits to the builder world, which is created on first need and then switched on and off. A
 * visit either plays a sequence of steps for one pending trophy, location or item, or is plain
 * free look; an unlock sequence also ends in free look with a continue button. Exit then looks for
 * the next pending show and closes the world when there is none. The start mode tells Exit which
 * kind of visit is finishing, and the world's active state tells the sequence builders whether to
 * cut the camera or move it. The event hubs and sub-services are created in OnWake, so visits can
 * start only after it.
 */
#include "builder/Session/BuilderService.h"

#include "builder/Camera/BuilderCameraController.h"
#include "builder/Camera/BuilderFreeLookCameraController.h"
#include "builder/Data/BuilderData.h"
#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Sequences/Steps/DestroyZeroBuildingSequenceStep.h"
#include "builder/Sequences/Steps/MoveCameraSequenceStep.h"
#include "builder/Sequences/Steps/PlaceNewTrophySequenceStep.h"
#include "builder/Sequences/Steps/ShowNewLocationSequenceStep.h"
#include "builder/Sequences/Steps/TrophyUnlockPanelSequenceStep.h"
#include "builder/Sequences/Steps/WaitForItemUnlockSequenceStep.h"
#include "builder/Sequences/Steps/WaitForTimeSequenceStep.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Service/IBuilderScreens.h"
#include "builder/Session/BuilderWorldTypes.h"
#include "builder/Settings/IBuilderSettings.h"
#include "builder/Trophies/TrophiesService.h"
#include "builder/Trophies/TrophyRoots.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "foundation/General/Services.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::UiKit::Builder {

using General::HelperClasses::CustomPlayerPrefs;

std::shared_ptr<IBuilderService> BuilderService::Service() {
    return General::Services::GetService<IBuilderService>();
}

// A missing screen manager is logged and answered with null, so a visit still runs in the world
// without its screen.
std::shared_ptr<IBuilderScreens> BuilderService::Screens() {
    auto screens = General::Services::GetService<IBuilderScreens>();
    if (!screens) engine::Log::Error("BuilderService: no builder screens are bound; the screen stays as it is");
    return screens;
}

std::shared_ptr<BuilderData> BuilderService::Data() const {
    return BuilderData::Instance();
}

// The hubs are built before the two subscriptions that use them. These two last until OnDestroy,
// while the tutorial handlers come and go with each visit.
void BuilderService::OnWake() {
    BuilderWorldTypes::Register();
    events = std::make_shared<BuilderEvents>();
    trophiesService = std::make_shared<Builder::TrophiesService>();
    decorEvents = std::make_shared<BuilderDecorEvents>();
    decorService = std::make_shared<BuilderDecorService>();
    unlockService = std::make_shared<BuilderUnlockService>();
    events->BuilderShowed.Add(GetOwner(), {this, &BuilderService::BuilderEvents_OnBuilderShowed});
    events->HidePreparing.Add(GetOwner(), {this, &BuilderService::BuilderEvents_HidePreparing});
}

// The null checks cover a component destroyed before OnWake created its hubs. The active sequence
// is disposed here because some of its steps capture this object.
void BuilderService::OnDestroy() {
    if (events) {
        events->BuilderShowed.Remove(this, &BuilderService::BuilderEvents_OnBuilderShowed);
        events->HidePreparing.Remove(this, &BuilderService::BuilderEvents_HidePreparing);
    }
    if (decorService) decorService->StopListeningSubscriptionRequests();
    DisposeActiveSequence();
}

// Drops just the two tutorial handlers; the next BuilderShowed adds them again if the hint is
// still unused.
void BuilderService::OnDisable() {
    if (!events) return;
    events->ItemUnlocked.Remove(this, &BuilderService::BuilderEvents_ItemUnlocked);
    events->CameraZoomedIn.Remove(this, &BuilderService::BuilderEvents_CameraZoomedIn);
}

// Before OnWake the answer is -1, the same as when every item is built.
int BuilderService::GetNextUnlockPrice() {
    return unlockService ? unlockService->GetNextUnlockPrice() : -1;
}

bool BuilderService::HaveAvailableToUnlock() {
    return decorService && decorService->HaveAvailableToUnlock();
}

bool BuilderService::IsNewObjects() {
    return decorService && decorService->IsNewObjects();
}

// A failed creation leaves activeBuilder empty, so the next call tries again and logs again.
// Callers must handle null.
BuilderController* BuilderService::Controller() {
    if (!activeBuilder) activeBuilder = CreateBuilder();
    return activeBuilder.Get();
}

// Builds the world from its template and brings it to the saved state, so the first activation
// shows earlier unlocks without replaying them. Listening starts before the template is
// instantiated, so a subscription request raised during instantiation already finds the decor
// service listening. A location missing from the world is logged and skipped, and the others are
// still set up.
BuilderController* BuilderService::CreateBuilder() {
    decorService->StartListeningSubscriptionRequests();
    if (!builderBlueprint) {
        engine::Log::Error("BuilderService: no builder world template is set");
        return nullptr;
    }
    engine::scene::Transform* parent = settings ? settings->Root().Get() : nullptr;
    engine::scene::SceneObject& world = engine::scene::Instantiate(builderBlueprint.get(), parent);
    auto* controller = world.GetComponent<BuilderController>();
    if (!controller) {
        engine::Log::Error("BuilderService: the builder world template has no BuilderController");
        world.SetActive(false);
        return nullptr;
    }
    if (const auto data = Data()) {
        for (const std::string& id : data->LocationIds()) {
            LocationController* location = controller->FindLocationController(id);
            if (!location) {
                engine::Log::Error("BuilderService: the builder world has no location '" + id + "'");
                continue;
            }
            location->InitializeLockedState(!unlockService->IsLocationUnlocked(location->LocationId()));
            // The callback holds its own reference to the unlock service instead of this object.
            // An empty id from it means that no variant of the item is built.
            location->ShowUnlockedItemsImmediately(
                [unlock = unlockService](const std::string& itemId) { return unlock->GetUnlockedVariantId(itemId); });
        }
    }
    world.AddComponent<BuilderCameraController>();
    world.AddComponent<BuilderFreeLookCameraController>();
    // The world is left inactive so that IsBuilderActive stays false until a visit calls
    // ActivateBuilder.
    world.SetActive(false);
    return controller;
}

// Home is the first location unlocked by default; an empty id is returned when the data names
// none.
std::string BuilderService::HomeLocationId() const {
    const auto data = Data();
    if (!data || data->LocationIdsUnlockedByDefault().empty()) {
        engine::Log::Error("BuilderService: the builder data names no location unlocked by default");
        return {};
    }
    return data->LocationIdsUnlockedByDefault()[0];
}

LocationController* BuilderService::GetFirstLocation() {
    BuilderController* controller = Controller();
    return controller ? controller->FindLocationController(HomeLocationId()) : nullptr;
}

// Reads activeBuilder directly instead of going through Controller, so merely asking never creates
// the world.
bool BuilderService::IsBuilderActive() {
    return activeBuilder && activeBuilder->GetSceneObject().ActiveSelf();
}

void BuilderService::ActivateBuilder() {
    if (BuilderController* controller = Controller()) controller->GetSceneObject().SetActive(true);
}

// The old sequence is replaced without being disposed here; TryShowUnlock calls
// DisposeActiveSequence before it gets this far. Storing the new one before Run lets code called
// by its first steps find it as the active sequence.
void BuilderService::RunSequence(std::shared_ptr<BuilderSequence> sequence) {
    builderSequence = std::move(sequence);
    if (builderSequence) builderSequence->Run();
}

// The member is cleared before Dispose, so a nested call returns at once, and the local pointer
// keeps the sequence alive until Dispose has returned.
void BuilderService::DisposeActiveSequence() {
    if (!builderSequence) return;
    const std::shared_ptr<BuilderSequence> disposed = std::move(builderSequence);
    builderSequence = nullptr;
    disposed->Dispose();
}

// Starts at most one show per call, trying trophies first, then queued locations, then the next
// affordable item. The active state must be read before the attempts, since building a sequence
// switches the world on. When the world was already active, as in a follow-up show from Exit, the
// screen and the show event are not repeated.
bool BuilderService::TryShowUnlock() {
    DisposeActiveSequence();
    const bool wasActive = IsBuilderActive();
    if (!TryShowNewTrophyUnlock() && !TryShowNewLocationUnlock() && !TryShowNewItemUnlock()) return false;
    startMode = BuilderMode::NewUnlock;
    if (!wasActive) {
        ShowBuilderScreen();
        events->ShowBuilder();
    }
    return true;
}

bool BuilderService::TryShowNewTrophyUnlock() {
    const auto data = Data();
    if (!data) return false;
    for (const std::string& type : data->TrophyTypes()) {
        // A trophy is pending when its earned level differs from the one standing in the lobby: 3
        // against 2 is shown, 3 against 3 is skipped.
        if (trophiesService->GetLevelTrophy(type) == trophiesService->GetLevelTrophyInLobby(type)) continue;
        RunSequence(CreateShowNewTrophySequence(type));
        return true;
    }
    return false;
}

bool BuilderService::TryShowNewLocationUnlock() {
    const auto data = Data();
    if (!data) return false;
    for (const std::string& id : data->LocationIds()) {
        // A location needs to be both locked and queued. Building its sequence unlocks it and
        // removes it from the queue, so the next call moves on to another one.
        if (unlockService->IsLocationUnlocked(id) || !unlockService->IsLocationQueued(id)) continue;
        RunSequence(CreateShowNewLocationSequence(id));
        return true;
    }
    return false;
}

// Nothing is recorded at this point: the item stays next in order until UnlockItem stores a
// variant for it.
bool BuilderService::TryShowNewItemUnlock() {
    const ItemData* item = unlockService->GetNextUnlockItemData();
    if (!item) return false;
    RunSequence(CreateShowNewItemSequence(item->Id()));
    return true;
}

std::shared_ptr<BuilderSequence> BuilderService::CreateShowNewItemSequence(const std::string& itemId) {
    return CreateItemSequence(itemId, true);
}

// Builds the steps for one item: open its location if needed, bring the camera to the item group,
// request the unlock panel, wait for the unlock, then move back to the location and enter free
// look. Some effects happen at once while the sequence is being built, namely activating the
// world, cutting the camera and recording the location; the rest wait for their step.
std::shared_ptr<BuilderSequence> BuilderService::CreateItemSequence(const std::string& itemId,
                                                                    bool waitBeforeFreeLook) {
    auto sequence = std::make_shared<BuilderSequence>();
    const bool wasActive = IsBuilderActive();
    ActivateBuilder();
    BuilderController* controller = Controller();
    const auto query = controller ? controller->QueryItem(itemId) : std::nullopt;
    LocationController* location = query ? query->parentLocationController.Get() : nullptr;
    ItemGroup* group = query ? query->itemGroup.Get() : nullptr;
    if (!location || !group) {
        // Nothing to show for it: the visit still reaches free look and its continue button.
        engine::Log::Error("BuilderService: the builder world has no item group for the item '" + itemId + "'");
        sequence->AddStep([this] { RunFreeLookAndWaitForContinue(); });
        return sequence;
    }
    // Taken before UnlockLocation below, because the later choice of camera step depends on
    // whether the location was open when the show began.
    const bool isUnlocked = unlockService->IsLocationUnlocked(location->LocationId());
    if (!wasActive) {
        // With a locked location the camera starts at the home location, so the opening of the new
        // one is seen from a place the player already knows.
        LocationController* jumpTo = isUnlocked ? location : GetFirstLocation();
        if (jumpTo && jumpTo->CameraAnchor())
            events->ImmediateCameraMove(BuilderEvents::CameraAnchorInfo::CreateWithTransform(*jumpTo->CameraAnchor()));
    }
    if (!isUnlocked) {
        // Recorded now instead of in a step, so a sequence cut short does not lose the location.
        // This also takes it out of the queue, and TryShowNewLocationUnlock will not show it a
        // second time.
        unlockService->UnlockLocation(location->LocationId());
        sequence->AddStep(std::make_shared<ShowNewLocationSequenceStep>(*location));
    }
    // Runs after this method has returned, so it keeps copies of the event hub pointer and the
    // item id.
    sequence->AddStep([events = events, itemId] { events->StartItemPreview(itemId); });
    // A newly opened location gets no extra step here, since its own opening step comes first. In
    // an active world the camera moves to the location; after a fresh start it has already been
    // cut there, so a pause of 0.5 takes the place of the move.
    if (isUnlocked) {
        if (wasActive && location->CameraAnchor())
            sequence->AddStep(std::make_shared<MoveCameraSequenceStep>(*location->CameraAnchor()));
        else
            sequence->AddStep(std::make_shared<WaitForTimeSequenceStep>(0.5f));
    }
    if (group->CameraAnchor()) sequence->AddStep(std::make_shared<MoveCameraSequenceStep>(*group->CameraAnchor()));
    sequence->AddStep(std::make_shared<DestroyZeroBuildingSequenceStep>(*group));
    // The panel is requested before the waiting step is reached; in the opposite order the
    // sequence would wait for a choice the player was never offered.
    sequence->AddStep([events = events, itemId] { events->RequestItemUnlockPanel(itemId); });
    sequence->AddStep(std::make_shared<WaitForItemUnlockSequenceStep>());
    sequence->AddStep(std::make_shared<WaitForTimeSequenceStep>(1.f));
    if (location->CameraAnchor())
        sequence->AddStep(std::make_shared<MoveCameraSequenceStep>(*location->CameraAnchor()));
    // For an item in an open location of a freshly activated world, the fixed pauses are 0.5, 1
    // and this 0.3, or 1.8 in total besides the moves and the player's choice.
    if (waitBeforeFreeLook) sequence->AddStep(std::make_shared<WaitForTimeSequenceStep>(0.3f));
    sequence->AddStep([this] { RunFreeLookAndWaitForContinue(); });
    return sequence;
}

// Opens a location without building anything in it. The unlock is stored while the sequence is
// being built, even if the world lacks that location; the error is logged and the remaining steps
// still lead to free look, so the player can leave.
std::shared_ptr<BuilderSequence> BuilderService::CreateShowNewLocationSequence(const std::string& locationId) {
    auto sequence = std::make_shared<BuilderSequence>();
    const bool wasActive = IsBuilderActive();
    ActivateBuilder();
    if (!wasActive)
        if (LocationController* first = GetFirstLocation(); first && first->CameraAnchor())
            events->ImmediateCameraMove(BuilderEvents::CameraAnchorInfo::CreateWithTransform(*first->CameraAnchor()));
    unlockService->UnlockLocation(locationId);
    BuilderController* controller = Controller();
    if (LocationController* location = controller ? controller->FindLocationController(locationId) : nullptr)
        sequence->AddStep(std::make_shared<ShowNewLocationSequenceStep>(*location));
    else
        engine::Log::Error("BuilderService: the builder world has no location '" + locationId + "'");
    sequence->AddStep(std::make_shared<WaitForTimeSequenceStep>(0.3f));
    sequence->AddStep([this] { RunFreeLookAndWaitForContinue(); });
    return sequence;
}

// Shows a trophy by moving from its location to the shelf and back. Missing anchors drop their
// camera moves, while the placing and panel steps are added regardless. The world is activated
// before the shelf is looked up, because the shelf belongs to that world.
std::shared_ptr<BuilderSequence> BuilderService::CreateShowNewTrophySequence(const std::string& trophyType) {
    auto sequence = std::make_shared<BuilderSequence>();
    const bool wasActive = IsBuilderActive();
    ActivateBuilder();
    BuilderController* controller = Controller();
    const auto data = Data();
    LocationController* location =
        controller && data ? controller->FindLocationController(data->TrophiesLocationId()) : nullptr;
    engine::scene::Transform* locationAnchor = location ? location->CameraAnchor().Get() : nullptr;
    if (!locationAnchor) engine::Log::Error("BuilderService: the trophy location has no camera anchor");
    // An active world gets a camera move as the first step; a fresh one is cut to the anchor
    // immediately and then held for a pause of 1.
    if (wasActive) {
        if (locationAnchor) sequence->AddStep(std::make_shared<MoveCameraSequenceStep>(*locationAnchor));
    } else {
        if (locationAnchor)
            events->ImmediateCameraMove(BuilderEvents::CameraAnchorInfo::CreateWithTransform(*locationAnchor));
        sequence->AddStep(std::make_shared<WaitForTimeSequenceStep>(1.f));
    }
    TrophyRoots* shelf = TrophyRoots::Instance();
    if (!shelf) engine::Log::Error("BuilderService: the builder world has no trophy shelf");
    if (engine::scene::Transform* anchor = shelf ? shelf->GetCameraAnchor(trophyType) : nullptr)
        sequence->AddStep(std::make_shared<MoveCameraSequenceStep>(*anchor));
    sequence->AddStep(std::make_shared<PlaceNewTrophySequenceStep>(shelf, trophyType));
    sequence->AddStep(std::make_shared<TrophyUnlockPanelSequenceStep>(trophyType));
    if (locationAnchor) sequence->AddStep(std::make_shared<MoveCameraSequenceStep>(*locationAnchor));
    sequence->AddStep(std::make_shared<WaitForTimeSequenceStep>(0.3f));
    sequence->AddStep([this] { RunFreeLookAndWaitForContinue(); });
    return sequence;
}

// Shared by free look visits and the last step of every unlock sequence. BuilderShowed is
// requested here just when this call has to activate the world itself.
void BuilderService::ActivateFreeLookModeAndWaitForExit() {
    if (!IsBuilderActive()) {
        ActivateBuilder();
        events->ShowBuilder();
    }
    StopListeningToExitButtons();  // a second call in one visit must not double them
    events->ContinueClicked.Add(GetOwner(), {this, &BuilderService::BuilderEvents_OnContinueClicked});
    events->CloseClicked.Add(GetOwner(), {this, &BuilderService::BuilderEvents_OnCloseClicked});
    events->SetCameraFreeLookActive(true);
}

void BuilderService::RunFreeLookAndWaitForContinue() {
    ActivateFreeLookModeAndWaitForExit();
    events->RequestContinueButton();
}

// Guards StartFreeLook against overlapping visits. Exit resets the mode to None before it calls
// StartFreeLook, which is what lets an unlock visit turn into free look.
void BuilderService::AssertNoneStartMode() {
    if (startMode != BuilderMode::None)
        throw engine::InvalidOperationException("The builder is already running a visit");
}

// The camera is cut to the home location unless the caller keeps its position, as Exit does so
// that free look continues from where the last unlock ended. The mode is set before any event is
// raised, so a nested StartFreeLook fails the check above.
void BuilderService::StartFreeLook(bool keepCameraPosition) {
    AssertNoneStartMode();
    startMode = BuilderMode::FreeLook;
    ActivateFreeLookModeAndWaitForExit();
    const std::string home = HomeLocationId();
    if (!keepCameraPosition) {
        BuilderController* controller = Controller();
        LocationController* location = controller ? controller->FindLocationController(home) : nullptr;
        if (location && location->CameraAnchor())
            events->ImmediateCameraMove(
                BuilderEvents::CameraAnchorInfo::CreateWithTransform(*location->CameraAnchor()));
    }
    // The screen is brought up before the close button and the decor scroll are requested, so its
    // listeners can be in place by then.
    ShowBuilderScreen();
    events->RequestCloseButton();
    decorEvents->RequestDecorScroll();
    ShowFreeLookTutorialIfNeeded(home);
}

// Also called before the handlers are added, so removing a handler that is not subscribed has to
// stay harmless.
void BuilderService::StopListeningToExitButtons() {
    events->ContinueClicked.Remove(this, &BuilderService::BuilderEvents_OnContinueClicked);
    events->CloseClicked.Remove(this, &BuilderService::BuilderEvents_OnCloseClicked);
}

// Finishes the current show and either chains to another or closes the builder. With a trophy and
// an affordable item pending, the first Exit starts the next show and returns, leaving the world
// and screen up; a later Exit that finds nothing pending goes on to the decor check. A free look
// visit skips both and closes directly.
void BuilderService::Exit() {
    StopListeningToExitButtons();
    events->SetCameraFreeLookActive(false);
    // The mode is saved and cleared first: StartFreeLook throws unless it is None, and
    // TryShowUnlock sets it again if it starts a show.
    const BuilderMode finished = startMode;
    startMode = BuilderMode::None;
    if (finished == BuilderMode::NewUnlock) {
        if (TryShowUnlock()) return;
        if (decorService->GetQuantityUnlockedObjects() > 0 && settings && settings->ShouldShowDecorAfterUnlock()) {
            StartFreeLook(true);
            return;
        }
    }
    if (IsBuilderActive()) {
        activeBuilder->GetSceneObject().SetActive(false);
        HideBuilderScreen();
    }
    // Raised when closing straight from an unlock show. A visit that went on into decor free look
    // finishes in FreeLook mode and does not raise it.
    if (finished == BuilderMode::NewUnlock) events->FinishNewUnlockShow();
    DisposeActiveSequence();
    // Raised last, once the world is inactive, the screen is hidden and the sequence is disposed,
    // so a listener may start a new visit from here.
    events->Exit();
}

// The current screen has to be hidden first; after ShowScreen, the same call would hide the
// builder's own screen.
void BuilderService::ShowBuilderScreen() {
    if (const auto screens = Screens()) {
        screens->HideCurrentScreen(std::string(ResultClose));
        screens->ShowScreen(std::string(BuilderScreenId), std::string(ShowReasonUnlock));
    }
}

void BuilderService::HideBuilderScreen() {
    if (const auto screens = Screens()) screens->HideScreen(std::string(BuilderScreenId), std::string(ResultClose));
}

// Listens at most once per event, however many visits show the builder before the hint is used.
void BuilderService::BuilderEvents_OnBuilderShowed() {
    if (CustomPlayerPrefs::GetBool(std::string(TutorialShowedPrefsKey))) return;
    // Reuses the removal handler so that a repeated show event does not subscribe twice.
    BuilderEvents_HidePreparing();
    events->ItemUnlocked.Add(GetOwner(), {this, &BuilderService::BuilderEvents_ItemUnlocked});
    events->CameraZoomedIn.Add(GetOwner(), {this, &BuilderService::BuilderEvents_CameraZoomedIn});
}

void BuilderService::BuilderEvents_HidePreparing() {
    events->ItemUnlocked.Remove(this, &BuilderService::BuilderEvents_ItemUnlocked);
    events->CameraZoomedIn.Remove(this, &BuilderService::BuilderEvents_CameraZoomedIn);
}

// Removes itself first, so one unlock per showing retries the hint. UnlockItem stores the variant
// before raising this event, so the search can already find an item just built at home.
void BuilderService::BuilderEvents_ItemUnlocked(const BuilderEvents::ItemUnlockInfo&) {
    events->ItemUnlocked.Remove(this, &BuilderService::BuilderEvents_ItemUnlocked);
    ShowFreeLookTutorialIfNeeded(HomeLocationId());
}

// Zooming in counts as having learned the gesture: the stored flag stops the hint in this and
// later visits.
void BuilderService::BuilderEvents_CameraZoomedIn() {
    events->CameraZoomedIn.Remove(this, &BuilderService::BuilderEvents_CameraZoomedIn);
    CustomPlayerPrefs::SetBool(std::string(TutorialShowedPrefsKey), true);
}

// Points the hint at the first item group, in the location's order, that has a built variant. With
// groups A, B and C and just B and C built, B is chosen. If nothing is built, no hint is requested
// and the flag stays unset, so a later unlock or visit can try again.
void BuilderService::ShowFreeLookTutorialIfNeeded(const std::string& locationId) {
    if (CustomPlayerPrefs::GetBool(std::string(TutorialShowedPrefsKey))) return;
    BuilderController* controller = Controller();
    LocationController* location = controller ? controller->FindLocationController(locationId) : nullptr;
    if (!location) return;
    for (const std::string& itemId : location->GetItemGroupIds()) {
        if (unlockService->GetUnlockedVariantId(itemId).empty()) continue;
        if (ItemGroup* group = location->FindItemGroup(itemId)) {
            events->RequestFreeLookTutorial(&group->GetTransform());
            return;
        }
    }
}

ENGINE_REGISTER_TYPE(BuilderService) {
    r.Name("Modules.UiKit.Builder.BuilderService").Base<engine::scene::Component>().Interface<IBuilderService>();
    r.Field("builderBlueprint", &BuilderService::builderBlueprint);
    r.StartUp<IBuilderService>(999);
}

}  // namespace Modules::UiKit::Builder
