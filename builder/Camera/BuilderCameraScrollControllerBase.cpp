/*
 * Moves the camera root from finger travel, one step per frame. Touch events only set
 * isTouchingNow; OnUpdate compares it with isUnderTouch to tell a touch's first frame, a drag, a
 * release and a free glide apart. Travel and velocity stay in viewport units until GetDeltaMove
 * turns them into a ground displacement, which is then clamped to the zone and written to the
 * root.
 */
#include "builder/Camera/BuilderCameraScrollControllerBase.h"

#include <cmath>

#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Data/BuilderData.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/input/Input.h"

namespace Modules::UiKit::Builder {

using engine::Vector3;

namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Without builder data, scrollData keeps its default values. Without a camera, cameraTransform
// stays null and OnUpdate returns at once.
void BuilderCameraScrollControllerBase::OnWake() {
    BuilderController* controller = BuilderController::Instance();
    gameCamera = controller ? controller->BuilderCamera() : nullptr;
    if (gameCamera)
        cameraTransform = &CameraExtension::GetOrAddShakesContainer(*gameCamera).ShakesRoot();
    else
        engine::Log::Error("BuilderCameraScrollController: the builder world has no camera; nothing scrolls");
    if (const auto data = BuilderData::Instance()) scrollData = data->ScrollData();
}

// The handlers go with the enabling: left in place they would stack up on every zoom-out.
void BuilderCameraScrollControllerBase::OnEnable() {
    // A fresh enabling must not carry on a glide left from before the disabling.
    isUnderTouch = false;
    viewportVelocity = Vector3::Zero();
    events = BuilderServiceAccess::Events("BuilderCameraScrollController");
    if (!events) return;
    events->TouchBegan.Add(GetOwner(), {this, &BuilderCameraScrollControllerBase::BuilderEvents_OnTouchBegan});
    events->TouchEnded.Add(GetOwner(), {this, &BuilderCameraScrollControllerBase::BuilderEvents_OnTouchEnded});
}

void BuilderCameraScrollControllerBase::OnDisable() {
    if (!events) return;
    events->TouchBegan.Remove(this, &BuilderCameraScrollControllerBase::BuilderEvents_OnTouchBegan);
    events->TouchEnded.Remove(this, &BuilderCameraScrollControllerBase::BuilderEvents_OnTouchEnded);
    events.reset();
}

Vector3 BuilderCameraScrollControllerBase::GetTouchViewportPosition() const {
    if (!gameCamera) return Vector3::Zero();
    return gameCamera->ScreenToViewportPoint(engine::input::Input::MousePosition());
}

// With right = (1, 0, 0), forward comes out as (0, 0, 1). For sensitivity 10, aspect 0.5 and a
// delta of (0.1, 0.1), the vertical part becomes 0.1 / 0.5 = 0.2 and the result is (-1, 0, -2).
Vector3 BuilderCameraScrollControllerBase::GetDeltaMove(Vector3 viewportDelta) const {
    if (!gameCamera) return Vector3::Zero();
    Vector3 right = gameCamera->GetTransform().Right();
    // Dropping the height keeps the motion level when the camera is rolled; normalizing afterwards
    // restores the length that this took away.
    right.y = 0.f;
    right = right.Normalized();
    const Vector3 forward = Vector3::Cross(right, Vector3::Up());
    const float sensitivity = scrollData.WidthSensitivity();
    return -(right * viewportDelta.x * sensitivity + forward * (viewportDelta.y / gameCamera->Aspect()) * sensitivity);
}

void BuilderCameraScrollControllerBase::OnUpdate() {
    if (!cameraTransform) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    Vector3 displacement = Vector3::Zero();
    if (isUnderTouch) {
        if (isTouchingNow) {
            const Vector3 position = GetTouchViewportPosition();
            const Vector3 delta = position - previousViewportTouchPosition;
            displacement = GetDeltaMove({delta.x, VerticalDragFactor() * delta.y, delta.z});
            // A frame of no time says nothing about the speed: keep the last one.
            if (dt > 0.f) viewportVelocity = delta / dt;
            previousViewportTouchPosition = position;
        } else {
            // The release frame moves nothing and keeps the last drag velocity, from which the
            // glide starts on the next frame.
            isUnderTouch = false;
        }
    } else if (isTouchingNow) {
        // The first frame only records where the finger is, so the view does not jump by the
        // distance from the previous touch. Zeroing the velocity stops a glide still running.
        isUnderTouch = true;
        previousViewportTouchPosition = GetTouchViewportPosition();
        viewportVelocity = Vector3::Zero();
    } else {
        // Raising the inertia to the power dt makes the decay independent of frame rate: with
        // 0.25, two frames of 0.5 s each halve the speed, the same as one frame of 1 s.
        viewportVelocity = viewportVelocity * std::pow(scrollData.Inertia(), dt);
        const float stop = scrollData.InertiaStopSpeed();
        // A non-finite velocity would survive every later multiplication, so it is zeroed together
        // with one that is slow enough to stop.
        if (!IsFinite(viewportVelocity) || viewportVelocity.SqrMagnitude() <= stop * stop)
            viewportVelocity = Vector3::Zero();
        displacement = GetDeltaMove(viewportVelocity * dt);
    }
    if (!IsFinite(displacement)) displacement = Vector3::Zero();
    Vector3 next = cameraTransform->Position() + displacement;
    if (scrollZone) next = scrollZone->ClampInside(next);
    if (IsFinite(next)) cameraTransform->SetPosition(next);
}

}  // namespace Modules::UiKit::Builder
