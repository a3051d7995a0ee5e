/*
 * Supplies two of the choices the shared free look leaves open: which scroll controller joins this
 * object and how a hit collider leads to a target.
 */
#include "builder/Camera/CustomBuilderFreeLookCameraController.h"

#include "builder/Camera/CustomBuilderCameraScrollController.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

BuilderCameraScrollControllerBase& CustomBuilderFreeLookCameraController::AddScrollController() {
    return GetSceneObject().AddComponent<CustomBuilderCameraScrollController>();
}

// The search covers parents too, so a collider on a child part can stand for the whole object;
// null means this hit has no target.
BuilderFreeLookTarget* CustomBuilderFreeLookCameraController::FindTarget(engine::physics3d::Collider& collider) const {
    return collider.GetComponentInParent<BuilderFreeLookTarget>();
}

ENGINE_REGISTER_TYPE(CustomBuilderFreeLookCameraController) {
    r.Name("Modules.UiKit.Builder.CustomBuilderFreeLookCameraController").Base<engine::scene::Component>();
    r.Field("zoomSize", &CustomBuilderFreeLookCameraController::zoomSize);
}

}  // namespace Modules::UiKit::Builder
