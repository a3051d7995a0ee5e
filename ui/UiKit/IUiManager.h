#pragma once
// The UI root as the screens and popups see it: the camera that renders the UI. The root registers
// itself in the service registry under this interface; its managers, shows, hides and fades belong to
// the root's own contract, which extends this one.
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Camera;
}

namespace Modules::UiKit {

class IUiManager {
public:
    virtual ~IUiManager() = default;
    virtual engine::render::Camera* UiCamera() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IUiManager) {
    r.Name("Modules.UiKit.IUiManager").AsInterface();
}

}  // namespace Modules::UiKit
