#pragma once
// The game's free look: a tap finds its target on the hit collider or its ancestors, zooms change the
// camera size (zoomSize in, 1.6 out), and a zoom-out lands on the ground-plane point of the home view.
#include "builder/Camera/BuilderFreeLookCameraControllerBase.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class CustomBuilderFreeLookCameraController
    : public engine::content::SerializedComponent<CustomBuilderFreeLookCameraController,
                                                  BuilderFreeLookCameraControllerBase> {
protected:
    BuilderCameraScrollControllerBase& AddScrollController() override;
    BuilderFreeLookTarget* FindTarget(engine::physics3d::Collider& collider) const override;
    bool ChangesSize() const override { return true; }
};
ENGINE_DECLARE_TYPE(CustomBuilderFreeLookCameraController);

}  // namespace Modules::UiKit::Builder
