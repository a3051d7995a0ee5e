#pragma once
// Raycasters for world objects seen by the camera on their object: Physics2DRaycaster hits 2D
// colliders under the pointer (where the camera's ray meets the z = 0 plane), PhysicsRaycaster
// hits 3D colliders along the camera's ray. Hits go to the collider's object, nearest first, and
// rank below every UI graphic.
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/ui/events/BaseRaycaster.h"

namespace engine::ui {

class PhysicsRaycaster : public scene::Cloneable<PhysicsRaycaster, BaseRaycaster> {
public:
    int EventMask() const { return eventMask_; }
    void SetEventMask(int mask) { eventMask_ = mask; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    render::Camera* EventCamera() const override { return GetComponent<render::Camera>(); }

protected:
    ENGINE_TYPE_FRIEND(PhysicsRaycaster);
    int eventMask_ = scene::Layers::Everything;
};

class Physics2DRaycaster : public scene::Cloneable<Physics2DRaycaster, PhysicsRaycaster> {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
};

ENGINE_DECLARE_TYPE(PhysicsRaycaster);
ENGINE_DECLARE_TYPE(Physics2DRaycaster);

}  // namespace engine::ui
