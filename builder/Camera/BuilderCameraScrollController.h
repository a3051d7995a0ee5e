#pragma once
// The kit's drag scroll: vertical finger travel counts as measured.
#include "builder/Camera/BuilderCameraScrollControllerBase.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class BuilderCameraScrollController
    : public engine::content::SerializedComponent<BuilderCameraScrollController, BuilderCameraScrollControllerBase> {
protected:
    float VerticalDragFactor() const override { return 1.f; }
};
ENGINE_DECLARE_TYPE(BuilderCameraScrollController);

}  // namespace Modules::UiKit::Builder
