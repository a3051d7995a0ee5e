/*
 * Reshapes the base visit at its two ends, the start of the item show and the exit. A stored flag
 * splits the start: while it is unset, the item show is put off and the announcer is requested;
 * once it is set, the show runs at once. Leaving an unlock show first looks for another thing to
 * unlock, then for decor to open, and closes the world only when neither is left. The close itself
 * runs as a callback of the wave fade, so it can happen well after Exit has returned.
 */
#include "builder/Session/CustomBuilderService.h"

#include "builder/Camera/BuilderCameraController.h"
#include "builder/Camera/BuilderFreeLookCameraController.h"
#include "builder/Data/PrefsKeys.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Service/IBuilderPresentation.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Modules::UiKit::Builder {

using General::HelperClasses::CustomPlayerPrefs;

namespace {

// Null is logged here and callers carry on without it: the announcer is skipped, and the exit
// closes the world without a fade.
std::shared_ptr<IBuilderPresentation> Presentation() {
    auto presentation = General::Services::GetService<IBuilderPresentation>();
    if (!presentation) engine::Log::Error("CustomBuilderService: no builder presentation is bound");
    return presentation;
}

bool WasBuilderShown() {
    return CustomPlayerPrefs::GetBool(std::string(CustomBuilderService::BuilderShowedPrefsKey));
}

}  // namespace

// A null from the base passes straight through. Otherwise the kit's cameras are destroyed
// immediately, not at some later point, so the caller never receives a controller that still has
// them.
BuilderController* CustomBuilderService::CreateBuilder() {
    BuilderController* controller = BuilderService::CreateBuilder();
    if (!controller) return nullptr;
    if (auto* kit = controller->GetComponent<BuilderCameraController>()) engine::scene::DestroyImmediate(kit);
    if (auto* kit = controller->GetComponent<BuilderFreeLookCameraController>()) engine::scene::DestroyImmediate(kit);
    return controller;
}

// A sound missing from the library is a data gap: logged, and the show goes on without it.
void CustomBuilderService::PlayWind() {
    const auto sounds = BuilderServiceAccess::Hub<Vexo::Services::ISoundsService>("CustomBuilderService");
    if (!sounds) return;
    try {
        sounds->Play(std::string(WindSoundKey));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CustomBuilderService: the wind cannot play: ") + e.what());
    }
}

// True means a show has started or is scheduled, so the caller must not look for something else to
// show. On the first visit it returns true before any sequence exists.
bool CustomBuilderService::TryShowNewItemUnlock() {
    const ItemData* item = unlockService->GetNextUnlockItemData();
    if (!item) return false;
    if (WasBuilderShown()) {
        RunSequence(CreateShowNewItemSequence(item->Id()));
        return true;
    }
    // The id is kept in a field because the delayed call takes no arguments and runs after this
    // method has returned.
    firstShowItemId = item->Id();
    General::Scheduler::Instance()->CallMethodWithDelay(this, {this, &CustomBuilderService::StartFirstItemShow},
                                                        FirstShowDelay, false);
    return true;
}

// The flag is written last, so a builder-showed event raised before that point still takes the
// announcer branch. Setting it earlier would send such an event to the wind branch and play the
// wind twice.
void CustomBuilderService::StartFirstItemShow() {
    PlayWind();
    RunSequence(CreateShowNewItemSequence(firstShowItemId));
    CustomPlayerPrefs::SetBool(std::string(BuilderShowedPrefsKey), true);
}

std::shared_ptr<BuilderSequence> CustomBuilderService::CreateShowNewItemSequence(const std::string& itemId) {
    return CreateItemSequence(itemId, false);
}

void CustomBuilderService::BuilderEvents_OnBuilderShowed() {
    BuilderService::BuilderEvents_OnBuilderShowed();
    if (WasBuilderShown()) {
        PlayWind();
        return;
    }
    if (const auto presentation = Presentation()) {
        // Without a data hub or levels data the announcer is still requested, with null content.
        const auto hub = Sprocklet::Data::DataHub::Instance();
        const auto levels = hub ? hub->Levels() : nullptr;
        presentation->ShowAnnouncer(levels ? levels->GetStartLevelAnnouncer(LevelContentType::Builder) : nullptr,
                                    AnnouncerDelay, AnnouncerHideTime, true, true);
    }
    // Uses the same 0.6 s delay as the announcer, so the two coincide. The lambda captures nothing
    // and looks the service up when it fires; with no vibration service it does nothing.
    engine::tween::DelayedCall(
        GetOwner(), AnnouncerDelay,
        [] {
            if (const auto vibration =
                    BuilderServiceAccess::Hub<Vexo::Services::IVibrationService>("CustomBuilderService"))
                vibration->PlayVibration(Vexo::Services::HapticType::MediumImpact);
        },
        false);
}

// The buttons are disconnected first, so a second click on continue or close cannot enter Exit
// again while the fade runs.
void CustomBuilderService::Exit() {
    StopListeningToExitButtons();
    events->SetCameraFreeLookActive(false);
    // The mode is copied and reset before anything else is tried, because StartFreeLook raises an
    // error while a visit is still marked as running.
    const BuilderMode finished = startMode;
    startMode = BuilderMode::None;
    // Either return leaves the world open and moves on within the same visit; the exit event is
    // not raised yet. Free look keeps the camera where the unlock show left it.
    if (finished == BuilderMode::NewUnlock) {
        if (TryShowUnlock()) return;
        if (decorService->HaveAvailableToUnlock()) {
            StartFreeLook(true);
            return;
        }
    }
    // The fade may call back after this component is destroyed, so the callback checks the owner
    // before it touches any member.
    const engine::Owner alive = GetOwner();
    auto onCovered = [this, alive, finished] {
        if (!alive.IsAlive()) return;
        CustomPlayerPrefs::SetBool(std::string(PrefsKeys::Decor::IsNewObjects), decorService->HaveAvailableToUnlock());
        if (IsBuilderActive()) {
            activeBuilder->GetSceneObject().SetActive(false);
            HideBuilderScreen();
        }
        // Tests the captured copy, since startMode is already None here. The exit event goes last:
        // flow states close on it, and by then the world is hidden and the sequence disposed.
        if (finished == BuilderMode::NewUnlock) events->FinishNewUnlockShow();
        DisposeActiveSequence();
        events->Exit();
    };
    if (const auto presentation = Presentation())
        presentation->WaveFadeInOut(std::move(onCovered));
    else
        onCovered();
}

ENGINE_REGISTER_TYPE(CustomBuilderService) {
    r.Name("Modules.UiKit.Builder.CustomBuilderService").Base<BuilderService>().Interface<IBuilderService>();
    r.StartUp<IBuilderService>(999);
}

}  // namespace Modules::UiKit::Builder
