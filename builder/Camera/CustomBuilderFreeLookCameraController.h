#pragma once
// Free look over the builder world: it switches the drag scroll on and off, zooms the view to a tapped
// target's anchor (a touch that moved at most 0.05 of the screen width), zooms back out on the next
// release, and zooms to a decor object whose preview opens.
#include <array>
#include <memory>

#include "builder/Camera/CustomBuilderCameraScrollController.h"
#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Events/BuilderEvents.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class BuilderController;

class CustomBuilderFreeLookCameraController
    : public engine::content::SerializedComponent<CustomBuilderFreeLookCameraController> {
public:
    static constexpr float MoveDuration = 0.5f;
    static constexpr float SizeNormal = 1.6f;
    static constexpr size_t HitsCapacity = 16;

    engine::render::Camera* GameCamera() const;
    // The camera anchor of the home location (the first unlocked by default); null when it has none.
    engine::scene::Transform* GetStartLocationCameraAnchor() const;
    // The target under the pointer: on a hit collider's object or its nearest ancestor, hits in the
    // order the query gives them, at most HitsCapacity.
    BuilderFreeLookTarget* RaycastLookTarget() const;
    engine::Vector3 GetTouchViewportPosition() const;
    // How far the pointer moved since the touch began, in screen widths, squared.
    float GetWidthBasedViewportDeltaSqrMagnitude() const;
    void ZoomIn(engine::scene::Transform& lookAnchor);
    void ZoomOut();
    void DisableSelf();

    CustomBuilderCameraScrollController* ScrollController() const { return scrollController.Get(); }
    bool IsZooming() const { return isZooming; }

    float zoomSize = 1.f;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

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
    engine::Ref<engine::scene::Transform> cameraTransform;
    engine::Ref<CustomBuilderCameraScrollController> scrollController;
    bool isZooming = false;
    bool isTouching = false;
    engine::Vector3 startTouchViewportPosition;
    std::shared_ptr<BuilderEvents> events;
    std::shared_ptr<BuilderDecorEvents> decorEvents;
};
ENGINE_DECLARE_TYPE(CustomBuilderFreeLookCameraController);

}  // namespace Modules::UiKit::Builder
