/*
 * Registers the scroll controller with the engine's type system; its one override sits in the
 * header.
 */
#include "builder/Camera/CustomBuilderCameraScrollController.h"

namespace Modules::UiKit::Builder {

ENGINE_REGISTER_TYPE(CustomBuilderCameraScrollController) {
    r.Name("Modules.UiKit.Builder.CustomBuilderCameraScrollController").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
