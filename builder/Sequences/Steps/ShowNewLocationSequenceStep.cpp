/*
 * Chains two waits on the shared builder events: the camera's move to the location, then the
 * unlock of its lock visual. Each listener is added before the request it waits for, so an answer
 * given inside the request is heard. The location id that comes with the finished unlock is
 * ignored.
 */
#include "builder/Sequences/Steps/ShowNewLocationSequenceStep.h"

#include "builder/Service/BuilderServiceAccess.h"
#include "builder/World/LocationLockVisual.h"

namespace Modules::UiKit::Builder {

ShowNewLocationSequenceStep::ShowNewLocationSequenceStep(LocationController& location)
    : newLocation(&location), gameEventService(BuilderServiceAccess::Events("ShowNewLocationSequenceStep")) {}

void ShowNewLocationSequenceStep::Run() {
    if (!gameEventService || !newLocation) return;
    gameEventService->CameraMoveFinished.Add(Lifetime(),
                                             {this, &ShowNewLocationSequenceStep::BuilderEvents_OnCameraMoveFinished});
    // A location without a camera anchor is shown from its own transform.
    const auto& anchor = newLocation->CameraAnchor();
    gameEventService->StartCameraMove(
        anchor ? BuilderEvents::CameraMoveStartInfo::CreateWithTransform(*anchor)
               : BuilderEvents::CameraMoveStartInfo::CreateWithTransform(newLocation->GetTransform()));
}

void ShowNewLocationSequenceStep::BuilderEvents_OnCameraMoveFinished() {
    // Removed at once, so a camera move that ends during the unlock does not start the unlock a
    // second time.
    gameEventService->CameraMoveFinished.Remove(this, &ShowNewLocationSequenceStep::BuilderEvents_OnCameraMoveFinished);
    if (!newLocation) return;
    // Fetched before the unlock is announced, so listeners to that event cannot change which
    // visual is animated below.
    LocationLockVisual* lockVisual = newLocation->GetLockVisual();
    gameEventService->LocationVisualUnlockFinished.Add(
        Lifetime(), {this, &ShowNewLocationSequenceStep::BuilderEvents_OnLocationVisualUnlockFinished});
    gameEventService->StartUnlockLocationVisual(newLocation->LocationId());
    if (lockVisual) lockVisual->UnlockAnimated();
}

void ShowNewLocationSequenceStep::BuilderEvents_OnLocationVisualUnlockFinished(const std::string&) {
    // Drops both listeners before Completed, which may start the next step within this call.
    Dispose();
    FireCompletedEvent();
}

void ShowNewLocationSequenceStep::Dispose() {
    if (!gameEventService) return;
    gameEventService->CameraMoveFinished.Remove(this, &ShowNewLocationSequenceStep::BuilderEvents_OnCameraMoveFinished);
    gameEventService->LocationVisualUnlockFinished.Remove(
        this, &ShowNewLocationSequenceStep::BuilderEvents_OnLocationVisualUnlockFinished);
}

}  // namespace Modules::UiKit::Builder
