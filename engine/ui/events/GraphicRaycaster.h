#pragma once
// Hits the graphics of its canvas (the canvas on its object) that take raycasts: active, enabled,
// raycastTarget on, not under a canvas group that stops blocking raycasts, and containing the
// pointer. A nested canvas with a raycaster of its own is left to that raycaster.
#include "engine/core/meta/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/BaseRaycaster.h"

namespace engine::ui {

class GraphicRaycaster : public scene::Cloneable<GraphicRaycaster, BaseRaycaster> {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    render::Camera* EventCamera() const override;
};

ENGINE_DECLARE_TYPE(GraphicRaycaster);

}  // namespace engine::ui
