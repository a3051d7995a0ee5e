/*
 * Registers the type by name without fields; the scrolling itself is inherited.
 */
#include "builder/Camera/BuilderCameraScrollController.h"

namespace Modules::UiKit::Builder {

ENGINE_REGISTER_TYPE(BuilderCameraScrollController) {
    r.Name("Modules.UiKit.Builder.BuilderCameraScrollController").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
