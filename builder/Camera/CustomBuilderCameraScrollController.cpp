#include "builder/Camera/CustomBuilderCameraScrollController.h"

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

void CustomBuilderCameraScrollController::OnWake() {
    BuilderController* controller = BuilderController::Instance();
    gameCamera = controller ? controller->BuilderCamera() : nullptr;
    if (gameCamera)
        cameraTransform = &CameraExtension::GetOrAddShakesContainer(*gameCamera).ShakesRoot();
    else
        engine::Log::Error("CustomBuilderCameraScrollController: the builder world has no camera; nothing scrolls");
    if (const auto data = BuilderData::Instance()) scrollData = data->ScrollData();
}

// The handlers go with the enabling: left in place they would stack up on every zoom-out.
void CustomBuilderCameraScrollController::OnEnable() {
    isUnderTouch = false;
    viewportVelocity = Vector3::Zero();
    events = BuilderServiceAccess::Events("CustomBuilderCameraScrollController");
    if (!events) return;
    events->TouchBegan.Add(GetOwner(), {this, &CustomBuilderCameraScrollController::BuilderEvents_OnTouchBegan});
    events->TouchEnded.Add(GetOwner(), {this, &CustomBuilderCameraScrollController::BuilderEvents_OnTouchEnded});
}

void CustomBuilderCameraScrollController::OnDisable() {
    if (!events) return;
    events->TouchBegan.Remove(this, &CustomBuilderCameraScrollController::BuilderEvents_OnTouchBegan);
    events->TouchEnded.Remove(this, &CustomBuilderCameraScrollController::BuilderEvents_OnTouchEnded);
    events.reset();
}

Vector3 CustomBuilderCameraScrollController::GetTouchViewportPosition() const {
    if (!gameCamera) return Vector3::Zero();
    return gameCamera->ScreenToViewportPoint(engine::input::Input::MousePosition());
}

Vector3 CustomBuilderCameraScrollController::GetDeltaMove(Vector3 viewportDelta) const {
    if (!gameCamera) return Vector3::Zero();
    Vector3 right = gameCamera->GetTransform().Right();
    right.y = 0.f;
    right = right.Normalized();
    const Vector3 forward = Vector3::Cross(right, Vector3::Up());
    const float sensitivity = scrollData.WidthSensitivity();
    return -(right * viewportDelta.x * sensitivity + forward * (viewportDelta.y / gameCamera->Aspect()) * sensitivity);
}

void CustomBuilderCameraScrollController::OnUpdate() {
    if (!cameraTransform) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    Vector3 displacement = Vector3::Zero();
    if (isUnderTouch) {
        if (isTouchingNow) {
            const Vector3 position = GetTouchViewportPosition();
            const Vector3 delta = position - previousViewportTouchPosition;
            displacement = GetDeltaMove({delta.x, 2.f * delta.y, delta.z});
            // A frame of no time says nothing about the speed: keep the last one.
            if (dt > 0.f) viewportVelocity = delta / dt;
            previousViewportTouchPosition = position;
        } else {
            isUnderTouch = false;
        }
    } else if (isTouchingNow) {
        isUnderTouch = true;
        previousViewportTouchPosition = GetTouchViewportPosition();
        viewportVelocity = Vector3::Zero();
    } else {
        viewportVelocity = viewportVelocity * std::pow(scrollData.Inertia(), dt);
        const float stop = scrollData.InertiaStopSpeed();
        if (!IsFinite(viewportVelocity) || viewportVelocity.SqrMagnitude() <= stop * stop)
            viewportVelocity = Vector3::Zero();
        displacement = GetDeltaMove(viewportVelocity * dt);
    }
    if (!IsFinite(displacement)) displacement = Vector3::Zero();
    Vector3 next = cameraTransform->Position() + displacement;
    if (scrollZone) next = scrollZone->ClampInside(next);
    if (IsFinite(next)) cameraTransform->SetPosition(next);
}

ENGINE_REGISTER_TYPE(CustomBuilderCameraScrollController) {
    r.Name("Modules.UiKit.Builder.CustomBuilderCameraScrollController").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
