#pragma once
// A raycaster finds what lies under the pointer for the event system: graphics of a canvas
// (GraphicRaycaster) or colliders seen by a camera (Physics2DRaycaster, PhysicsRaycaster). Live
// raycasters are listed in the order they became live.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine::ui {

class BaseRaycaster : public scene::Component {
public:
    // Appends the hits under `eventData.position`.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera that sees what it hits; null for a screen-space overlay canvas.
    virtual render::Camera* EventCamera() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static std::vector<BaseRaycaster*> AllRaycasters();

protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster&) = default;
};

}  // namespace engine::ui
