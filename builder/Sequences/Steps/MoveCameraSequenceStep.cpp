/*
 * Asks for a camera move through the shared builder events and completes on the next
 * CameraMoveFinished, which does not say whose move ended.
 */
#include "builder/Sequences/Steps/MoveCameraSequenceStep.h"

#include "builder/Service/BuilderServiceAccess.h"

namespace Modules::UiKit::Builder {

MoveCameraSequenceStep::MoveCameraSequenceStep(const engine::scene::Transform& anchor)
    : cameraMoveStartInfo(BuilderEvents::CameraMoveStartInfo::CreateWithTransform(anchor)) {}

MoveCameraSequenceStep::MoveCameraSequenceStep(const BuilderEvents::CameraAnchorInfo& anchor)
    : cameraMoveStartInfo(anchor) {}

void MoveCameraSequenceStep::Run() {
    events = BuilderServiceAccess::Events("MoveCameraSequenceStep");
    if (!events) return;
    // Subscribed before the request, so a move that finishes inside StartCameraMove is still
    // heard.
    events->CameraMoveFinished.Add(Lifetime(), {this, &MoveCameraSequenceStep::BuilderEvents_OnCameraMoveFinished});
    events->StartCameraMove(cameraMoveStartInfo);
}

void MoveCameraSequenceStep::BuilderEvents_OnCameraMoveFinished() {
    // Unsubscribed first: Completed may start the next step, whose camera move would otherwise
    // complete this one again.
    Dispose();
    FireCompletedEvent();
}

void MoveCameraSequenceStep::Dispose() {
    if (events) events->CameraMoveFinished.Remove(this, &MoveCameraSequenceStep::BuilderEvents_OnCameraMoveFinished);
}

}  // namespace Modules::UiKit::Builder
