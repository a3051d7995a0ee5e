/*
 * Fills in the base's hooks for the kit: which scroll controller to add, where to look for a
 * target and where a zoom-out ends.
 */
#include "builder/Camera/BuilderFreeLookCameraController.h"

#include "builder/Camera/BuilderCameraScrollController.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Settings/IBuilderSettings.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

BuilderCameraScrollControllerBase& BuilderFreeLookCameraController::AddScrollController() {
    return GetSceneObject().AddComponent<BuilderCameraScrollController>();
}

BuilderFreeLookTarget* BuilderFreeLookCameraController::FindTarget(engine::physics3d::Collider& collider) const {
    return collider.GetComponent<BuilderFreeLookTarget>();
}

// The position is stored only when the last zoom-out had finished. A zoom-in that interrupts a
// zoom-out, or follows another zoom-in, keeps the older position instead of one from mid-flight.
void BuilderFreeLookCameraController::OnZoomInStarted() {
    if (isCompletelyZoomedOut && cameraTransform) cameraPositionBeforeZoomIn = cameraTransform->Position();
    isCompletelyZoomedOut = false;
}

// Missing settings count as the option being off, so the ground point is used.
engine::Vector3 BuilderFreeLookCameraController::ZoomOutTarget(engine::Vector3 groundPoint) const {
    const auto settings = BuilderServiceAccess::Settings("BuilderFreeLookCameraController");
    return settings && settings->ZoomOutToPreviousPosition() ? cameraPositionBeforeZoomIn : groundPoint;
}

ENGINE_REGISTER_TYPE(BuilderFreeLookCameraController) {
    r.Name("Modules.UiKit.Builder.BuilderFreeLookCameraController").Base<engine::scene::Component>();
    r.Field("zoomSize", &BuilderFreeLookCameraController::zoomSize);
}

}  // namespace Modules::UiKit::Builder
