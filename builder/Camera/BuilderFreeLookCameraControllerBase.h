#pragma once
// Free look over the builder world: it switches the drag scroll on and off, zooms the view to a tapped
// target's anchor (a touch that moved at most 0.05 of the screen width), zooms back out on the next
// release, and zooms to a decor object whose preview opens. The game's and the kit's forms differ in
// their scroll controller, where a tap finds its target, the zoom sizes and the zoom-out target.
#include <array>
#include <memory>

#include "builder/Camera/BuilderCameraScrollControllerBase.h"
#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Events/BuilderEvents.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class BuilderController;

class BuilderFreeLookCameraControllerBase : public engine::scene::Component {
public:
    static constexpr float MoveDuration = 0.5f;
    static constexpr float SizeNormal = 1.6f;
    static constexpr size_t HitsCapacity = 16;

    engine::render::Camera* GameCamera() const;
    // The camera anchor of the home location (the first unlocked by default); null when it has none.
    engine::scene::Transform* GetStartLocationCameraAnchor() const;
    // The target under the pointer: the first hit, in the order the query gives them (at most
    // HitsCapacity), whose collider leads to a target (FindTarget).
    BuilderFreeLookTarget* RaycastLookTarget() const;
    engine::Vector3 GetTouchViewportPosition() const;
    // How far the pointer moved since the touch began, in screen widths, squared.
    float GetWidthBasedViewportDeltaSqrMagnitude() const;
    void ZoomIn(engine::scene::Transform& lookAnchor);
    void ZoomOut();
    void DisableSelf();

    BuilderCameraScrollControllerBase* ScrollController() const { return scrollController.Get(); }
    bool IsZooming() const { return isZooming; }

    float zoomSize = 1.f;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The form's own scroll controller, added to this object.
    virtual BuilderCameraScrollControllerBase& AddScrollController() = 0;
    // The target a hit collider leads to, or null.
    virtual BuilderFreeLookTarget* FindTarget(engine::physics3d::Collider& collider) const = 0;
    // Whether zooms change the camera's orthographic size.
    virtual bool ChangesSize() const = 0;
    // Where a zoom-out takes the root, given the ground-plane point.
    virtual engine::Vector3 ZoomOutTarget(engine::Vector3 groundPoint) const { return groundPoint; }
    virtual void OnZoomInStarted() {}
    virtual void OnZoomOutFinished() {}

    engine::Ref<engine::scene::Transform> cameraTransform;

private:
    void BuilderEvents_OnCameraFreeLookSetActive(bool isActive);
    void BuilderEvents_OnHidePreparing() { DisableSelf(); }
    void BuilderEvents_OnTouchBegan();
    void BuilderEvents_OnTouchEnded();
    void BuilderDecorEvents_OnItemOpened(DecorObject* decorObject);
    void RemoveTouchHandlers();
    void TweenSize(float size);

    static std::array<engine::physics3d::RaycastHit, HitsCapacity> HitsBuffer;

    engine::Ref<BuilderController> builderController;
    engine::Ref<BuilderCameraScrollControllerBase> scrollController;
    bool isZooming = false;
    bool isTouching = false;
    engine::Vector3 startTouchViewportPosition;
    std::shared_ptr<BuilderEvents> events;
    std::shared_ptr<BuilderDecorEvents> decorEvents;
};

}  // namespace Modules::UiKit::Builder
