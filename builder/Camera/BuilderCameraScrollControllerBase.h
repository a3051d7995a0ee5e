#pragma once
// The drag scroll of free look: while a finger is down on the builder's touch zone the ground follows
// it, after release the view glides on with inertia on unscaled time, and the camera root is kept
// inside the scroll zone every frame. The game's and the kit's forms differ in the vertical drag.
#include <memory>

#include "builder/Camera/BuilderScrollZone.h"
#include "builder/Data/BuilderScrollData.h"
#include "builder/Events/BuilderEvents.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class BuilderCameraScrollControllerBase : public engine::scene::Component {
public:
    bool IsTouchingNow() const { return isTouchingNow; }
    void SetIsTouchingNow(bool value) { isTouchingNow = value; }
    void Initialize(BuilderScrollZone* zone) { scrollZone = zone; }

    // The pointer in the builder camera's viewport coordinates.
    engine::Vector3 GetTouchViewportPosition() const;
    // The world displacement of the root for a viewport displacement: opposite to the finger, on the
    // ground plane, vertical travel converted to width units through the aspect.
    engine::Vector3 GetDeltaMove(engine::Vector3 viewportDelta) const;

    engine::Ref<engine::render::Camera> gameCamera;
    engine::Ref<engine::scene::Transform> cameraTransform;
    BuilderScrollData scrollData;
    engine::Ref<BuilderScrollZone> scrollZone;
    bool isUnderTouch = false;
    engine::Vector3 previousViewportTouchPosition;
    engine::Vector3 viewportVelocity;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    // How much the vertical finger travel counts while dragging (not in the glide after it).
    virtual float VerticalDragFactor() const = 0;

private:
    void BuilderEvents_OnTouchBegan() { isTouchingNow = true; }
    void BuilderEvents_OnTouchEnded() { isTouchingNow = false; }

    bool isTouchingNow = false;
    std::shared_ptr<BuilderEvents> events;
};

}  // namespace Modules::UiKit::Builder
