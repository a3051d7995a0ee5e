#pragma once
// The kit's free look: a tap finds its target on the hit collider's own object only, the camera size
// never changes, and with the settings' ZoomOutToPreviousPosition a zoom-out returns to where the
// root stood before the first zoom-in after a complete zoom-out.
#include "builder/Camera/BuilderFreeLookCameraControllerBase.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class BuilderFreeLookCameraController
    : public engine::content::SerializedComponent<BuilderFreeLookCameraController,
                                                  BuilderFreeLookCameraControllerBase> {
public:
    bool IsCompletelyZoomedOut() const { return isCompletelyZoomedOut; }

protected:
    BuilderCameraScrollControllerBase& AddScrollController() override;
    BuilderFreeLookTarget* FindTarget(engine::physics3d::Collider& collider) const override;
    bool ChangesSize() const override { return false; }
    engine::Vector3 ZoomOutTarget(engine::Vector3 groundPoint) const override;
    void OnZoomInStarted() override;
    void OnZoomOutFinished() override { isCompletelyZoomedOut = true; }

private:
    bool isCompletelyZoomedOut = true;
    engine::Vector3 cameraPositionBeforeZoomIn;
};
ENGINE_DECLARE_TYPE(BuilderFreeLookCameraController);

}  // namespace Modules::UiKit::Builder
