/*
 * Switches the builder camera between free scrolling and a close look at a tapped target. The
 * free-look event enables the scroll controller and the touch handlers; a short tap on a target
 * then calls ZoomIn, and the next release calls ZoomOut. Scrolling is off from the start of a
 * zoom-in until the zoom-out has ended, because scroller and tweens write the same root.
 * Subclasses decide through hooks how targets are found, whether the size changes and where a
 * zoom-out lands.
 */
#include "builder/Camera/BuilderFreeLookCameraControllerBase.h"

#include <span>

#include "builder/Camera/BuilderCameraController.h"
#include "builder/Camera/BuilderScrollZone.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Camera/CustomBuilderCameraScrollController.h"
#include "builder/Data/BuilderData.h"
#include "builder/Decor/DecorObject.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Plane.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;
using engine::Quaternion;
using engine::Vector3;
using engine::scene::Transform;

// Static, so all instances share it and each raycast overwrites the hits of the one before; read
// them before casting again.
std::array<engine::physics3d::RaycastHit, BuilderFreeLookCameraControllerBase::HitsCapacity>
    BuilderFreeLookCameraControllerBase::HitsBuffer{};

namespace {
// Squared because it is compared with a squared distance: a tap may drift by at most 0.05 of the
// viewport's width.
constexpr float kTapThresholdSqr = 0.05f * 0.05f;
}

engine::render::Camera* BuilderFreeLookCameraControllerBase::GameCamera() const {
    BuilderController* controller = BuilderController::Instance();
    return controller ? controller->BuilderCamera() : nullptr;
}

// The scroll controller is created here but left disabled, so nothing scrolls until
// CameraFreeLookSetActive arrives.
void BuilderFreeLookCameraControllerBase::OnWake() {
    builderController = GetComponent<BuilderController>();
    if (engine::render::Camera* camera = GameCamera())
        cameraTransform = &CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot();
    else
        engine::Log::Error("BuilderFreeLookCameraController: the builder world has no camera; free look is off");
    auto& scroll = AddScrollController();
    // The zone may be null; the scroller then moves without limits.
    scroll.scrollZone = builderController ? builderController->GetComponent<BuilderScrollZone>() : nullptr;
    scroll.SetEnabled(false);
    scrollController = &scroll;
}

// OnWake added the scroll controller, so this component also removes it.
void BuilderFreeLookCameraControllerBase::OnDestroy() {
    if (scrollController) engine::scene::Destroy(scrollController.Get());
}

// Touch handlers are not added here: they come with the activation of free look, so taps before it
// are ignored.
void BuilderFreeLookCameraControllerBase::OnEnable() {
    events = BuilderServiceAccess::Events("BuilderFreeLookCameraController");
    decorEvents = BuilderServiceAccess::DecorEvents("BuilderFreeLookCameraController");
    if (events) {
        events->CameraFreeLookSetActive.Add(
            GetOwner(), {this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnCameraFreeLookSetActive});
        events->HidePreparing.Add(GetOwner(),
                                  {this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnHidePreparing});
    }
    if (decorEvents)
        decorEvents->ItemOpened.Add(GetOwner(),
                                    {this, &BuilderFreeLookCameraControllerBase::BuilderDecorEvents_OnItemOpened});
}

// The removals need the event objects, so both pointers are reset last.
void BuilderFreeLookCameraControllerBase::OnDisable() {
    if (events) {
        RemoveTouchHandlers();
        events->CameraFreeLookSetActive.Remove(
            this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnCameraFreeLookSetActive);
        events->HidePreparing.Remove(this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnHidePreparing);
    }
    if (decorEvents)
        decorEvents->ItemOpened.Remove(this, &BuilderFreeLookCameraControllerBase::BuilderDecorEvents_OnItemOpened);
    events.reset();
    decorEvents.reset();
}

void BuilderFreeLookCameraControllerBase::RemoveTouchHandlers() {
    if (!events) return;
    events->TouchBegan.Remove(this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnTouchBegan);
    events->TouchEnded.Remove(this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnTouchEnded);
}

void BuilderFreeLookCameraControllerBase::BuilderEvents_OnCameraFreeLookSetActive(bool isActive) {
    if (!isActive) {
        DisableSelf();
        return;
    }
    // A tween still moving the root would fight the scroller for its position.
    if (cameraTransform) tw::Kill(cameraTransform.Get());
    if (scrollController) scrollController->SetEnabled(true);
    RemoveTouchHandlers();  // a second activation must not double the handlers
    if (!events) return;
    events->TouchBegan.Add(GetOwner(), {this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnTouchBegan});
    events->TouchEnded.Add(GetOwner(), {this, &BuilderFreeLookCameraControllerBase::BuilderEvents_OnTouchEnded});
}

// Ends free look but not the component, which stays subscribed to CameraFreeLookSetActive and can
// be activated again.
void BuilderFreeLookCameraControllerBase::DisableSelf() {
    if (cameraTransform) tw::Kill(cameraTransform.Get());
    if (scrollController) scrollController->SetEnabled(false);
    RemoveTouchHandlers();
}

void BuilderFreeLookCameraControllerBase::BuilderEvents_OnTouchBegan() {
    // A second touch began before the first ended: keep the first start position, against which
    // the tap distance is measured.
    if (isTouching) return;
    isTouching = true;
    startTouchViewportPosition = GetTouchViewportPosition();
}

// While zoomed in, any release zooms out, wherever it lands and however far the finger travelled.
// Otherwise the release must hit a target and pass the tap test. A target without an anchor is
// logged and leaves isZooming false, so the next release is again tried as a tap.
void BuilderFreeLookCameraControllerBase::BuilderEvents_OnTouchEnded() {
    isTouching = false;
    if (isZooming) {
        isZooming = false;
        ZoomOut();
        if (events) events->ZoomCameraOut();
        return;
    }
    BuilderFreeLookTarget* target = RaycastLookTarget();
    if (!target || GetWidthBasedViewportDeltaSqrMagnitude() > kTapThresholdSqr) return;
    if (!target->Anchor()) {
        engine::Log::Error("BuilderFreeLookCameraController: the tapped target '" + target->GetSceneObject().Name() +
                           "' has no anchor");
        return;
    }
    isZooming = true;
    ZoomIn(*target->Anchor());
    if (events) events->ZoomCameraIn();
}

// Opening an item zooms in as a tap does but does not call ZoomCameraIn. Setting isZooming makes
// the next release zoom out.
void BuilderFreeLookCameraControllerBase::BuilderDecorEvents_OnItemOpened(DecorObject* decorObject) {
    BuilderFreeLookTarget* target = decorObject ? decorObject->Target() : nullptr;
    if (!target || !target->Anchor()) return;
    isZooming = true;
    ZoomIn(*target->Anchor());
}

Vector3 BuilderFreeLookCameraControllerBase::GetTouchViewportPosition() const {
    engine::render::Camera* camera = GameCamera();
    return camera ? camera->ScreenToViewportPoint(engine::input::Input::MousePosition()) : Vector3::Zero();
}

// Dividing the vertical part by the aspect puts both axes in width units. With aspect 0.5, a
// travel of (0.03, 0.01) gives 0.0009 + 0.0004 = 0.0013, below the 0.0025 limit and so a tap;
// (0.03, 0.03) gives 0.0045 and is a drag. An aspect of zero skips the division.
float BuilderFreeLookCameraControllerBase::GetWidthBasedViewportDeltaSqrMagnitude() const {
    engine::render::Camera* camera = GameCamera();
    const Vector3 d = GetTouchViewportPosition() - startTouchViewportPosition;
    const float aspect = camera ? camera->Aspect() : 0.f;
    return Vector3(d.x, aspect > 0.f ? d.y / aspect : d.y, d.z).SqrMagnitude();
}

// Returns the first hit that has a target, in the order the raycast filled the buffer; distances
// are not compared here. Colliders without a target are passed over and do not block the ones
// after them.
BuilderFreeLookTarget* BuilderFreeLookCameraControllerBase::RaycastLookTarget() const {
    engine::render::Camera* camera = GameCamera();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(engine::input::Input::MousePosition());
    const int count = engine::physics3d::Physics::Raycast(ray, std::span(HitsBuffer));
    for (int i = 0; i < count; ++i) {
        engine::physics3d::Collider* collider = HitsBuffer[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        if (auto* target = FindTarget(*collider)) return target;
    }
    return nullptr;
}

// The first location unlocked by default counts as home. The empty check has to come before the
// [0].
Transform* BuilderFreeLookCameraControllerBase::GetStartLocationCameraAnchor() const {
    const auto data = BuilderData::Instance();
    BuilderController* controller = builderController ? builderController.Get() : BuilderController::Instance();
    if (!data || !controller || data->LocationIdsUnlockedByDefault().empty()) return nullptr;
    LocationController* home = controller->FindLocationController(data->LocationIdsUnlockedByDefault()[0]);
    return home ? home->CameraAnchor().Get() : nullptr;
}

void BuilderFreeLookCameraControllerBase::TweenSize(float size) {
    if (!ChangesSize()) return;
    if (engine::render::Camera* camera = GameCamera()) CameraRootMoves::TweenSize(*camera, size, MoveDuration);
}

void BuilderFreeLookCameraControllerBase::ZoomIn(Transform& lookAnchor) {
    // Scrolling stops first, so that the scroller does not write the root's position during the
    // tween.
    if (scrollController) scrollController->SetEnabled(false);
    if (!cameraTransform) return;
    Transform& root = *cameraTransform;
    // The kill also drops the completion callback of a zoom-out under way, which would otherwise
    // enable scrolling in the middle of this zoom-in. It comes before OnZoomInStarted, which may
    // read the root's position.
    tw::Kill(&root);
    OnZoomInStarted();
    TweenSize(zoomSize);
    // There is no completion step: the view rests at the anchor, with scrolling off, until a
    // release starts ZoomOut.
    tw::NewSequence(GetOwner())
        .SetId(&root)
        .Append(tw::Move(root, lookAnchor.Position(), MoveDuration))
        .Join(tw::RotateQuaternion(root, lookAnchor.Rotation(), MoveDuration));
}

void BuilderFreeLookCameraControllerBase::ZoomOut() {
    if (!cameraTransform) return;
    Transform& root = *cameraTransform;
    tw::Kill(&root);
    Transform* anchor = GetStartLocationCameraAnchor();
    // With nowhere to return to, the zoom-out counts as finished at once: the size goes back, the
    // hook runs and scrolling is enabled, so the player is not left stuck.
    if (!anchor) {
        engine::Log::Error(
            "BuilderFreeLookCameraController: the home location has no camera anchor; "
            "the view stays where it is");
        TweenSize(SizeNormal);
        OnZoomOutFinished();
        if (scrollController) scrollController->SetEnabled(true);
        return;
    }
    // Despite its name, the plane lies at the height of the home anchor, the height the root
    // returns to.
    const engine::Plane ground(Vector3::Up(), anchor->Position());
    // The anchor's backward direction. Following it from the root keeps the looked-at spot in the
    // middle of the view: with the anchor at height 10 pitched 45 degrees down and the root at
    // height 4, the line rises 6 and goes back 6 before it meets the plane.
    const Vector3 back = anchor->Rotation() * Quaternion::Euler(0.f, 180.f, 0.f) * Vector3::Forward();
    engine::Ray ray(root.Position(), back);
    float enter = 0.f;
    // A root already above the plane finds nothing behind it, so the same line is tried forwards.
    if (!ground.Raycast(ray, enter)) {
        ray = engine::Ray(root.Position(), -back);
        ground.Raycast(ray, enter);
    }
    Vector3 point = ray.GetPoint(enter);
    // The clamp comes before ZoomOutTarget, so a position the hook puts in place of the point is
    // not clamped here.
    if (scrollController && scrollController->scrollZone) point = scrollController->scrollZone->ClampInside(point);
    point = ZoomOutTarget(point);
    TweenSize(SizeNormal);
    // The move is given as an offset, so point - root.Position() must be taken after the kill,
    // when no older tween can shift the root any more.
    tw::NewSequence(GetOwner())
        .SetId(&root)
        .Append(tw::BlendableMoveBy(root, point - root.Position(), MoveDuration))
        .Join(tw::RotateQuaternion(root, anchor->Rotation(), MoveDuration))
        .OnComplete([this] {
            // Scrolling returns only on arrival. If a new zoom-in kills this sequence, neither the
            // hook nor the enabling runs.
            OnZoomOutFinished();
            if (scrollController) scrollController->SetEnabled(true);
        });
}

}  // namespace Modules::UiKit::Builder
