#pragma once
// The game's drag scroll: vertical finger travel counts twice while dragging.
#include "builder/Camera/BuilderCameraScrollControllerBase.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class CustomBuilderCameraScrollController
    : public engine::content::SerializedComponent<CustomBuilderCameraScrollController,
                                                  BuilderCameraScrollControllerBase> {
protected:
    float VerticalDragFactor() const override { return 2.f; }
};
ENGINE_DECLARE_TYPE(CustomBuilderCameraScrollController);

}  // namespace Modules::UiKit::Builder
