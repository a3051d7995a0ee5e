/*
 * Subscribes two controllers to the builder's move events and turns each event into tweens or a
 * direct placement. On enabling, a controller paints the camera's background and adds its
 * handlers; on disabling it removes them and lets go of the events. A handler looks the root up
 * afresh and passes it to CameraRootMoves, which does the actual moving. Position and rotation
 * tweens are killed through the root and size tweens through the camera, so the two can be stopped
 * independently.
 */
#include "builder/Camera/BuilderCameraController.h"

#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Data/BuilderData.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Log.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;
using engine::scene::Transform;

namespace {

// Shared by position, rotation and size, so that a glide and its zoom run for the same time.
constexpr float kGlideDuration = 1.f;

// Nothing is cached: the world and its camera are looked up on every call, so a camera replaced
// between two events is picked up. `caller` serves only the log text.
Transform* BuilderCameraRoot(const char* caller) {
    BuilderController* controller = BuilderController::Instance();
    engine::render::Camera* camera = controller ? controller->BuilderCamera() : nullptr;
    if (!camera) {
        engine::Log::Error(std::string(caller) + ": the builder world has no camera; the view does not move");
        return nullptr;
    }
    // A camera without a shakes container gets one here, so even a first lookup can change the
    // scene.
    return &CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot();
}

// The builder camera's sky: its background gradient turns vertical with the builder data's colours.
Tevik::GradientBackground* PaintBuilderBackground(engine::render::Camera* camera, const char* caller) {
    // A missing camera is passed over without a log here; the caller's gradient reference simply
    // becomes null.
    if (!camera) return nullptr;
    auto* gradient = camera->GetComponent<Tevik::GradientBackground>();
    if (!gradient) {
        engine::Log::Error(std::string(caller) + ": the builder camera \"" + camera->GetSceneObject().Name() +
                           "\" carries no GradientBackground; its background stays as it is");
        return nullptr;
    }
    const auto data = BuilderData::Instance();
    if (!data) {
        engine::Log::Error(std::string(caller) + ": no builder data; the background gradient stays as it is");
        // The component is still returned, so the controller keeps its reference although the
        // colours were not applied.
        return gradient;
    }
    gradient->SetGradient(Tevik::GradientType::Vertical, data->BuilderBackgroundGradient());
    return gradient;
}

}  // namespace

void CameraRootMoves::Glide(Transform& root, const BuilderEvents::CameraAnchorInfo& target, const engine::Owner& owner,
                            const std::shared_ptr<BuilderEvents>& events) {
    // Two live glides would both write the root's pose each frame, so the older one has to go
    // before the new sequence is built.
    tw::Kill(&root);
    // The callback holds the events weakly, so a running tween does not keep them alive. If they
    // are gone when the glide ends, the finish call is skipped.
    std::weak_ptr<BuilderEvents> weakEvents = events;
    // The id ties the sequence to the root, which is what Kill(&root) looks for. Join runs the
    // rotation beside the move instead of after it, so the completion comes after 1 s and not 2.
    tw::NewSequence(owner)
        .SetId(&root)
        .Append(tw::Move(root, target.position, kGlideDuration))
        .Join(tw::RotateQuaternion(root, target.rotation, kGlideDuration))
        .OnComplete([weakEvents] {
            if (auto live = weakEvents.lock()) live->FinishCameraMove();
        });
}

void CameraRootMoves::Snap(Transform& root, const BuilderEvents::CameraAnchorInfo& anchor) {
    tw::Kill(&root);
    // The anchor arrives const, so the pose is applied through a local copy.
    BuilderEvents::CameraAnchorInfo applied = anchor;
    applied.ApplyToTransform(root);
}

// A camera's size tweens target the camera, so killing by the camera stops the running zoom, and a
// snap's size is not overwritten by an older zoom still on its way.
void CameraRootMoves::TweenSize(engine::render::Camera& camera, float size, float duration) {
    tw::Kill(&camera);
    tw::OrthoSize(camera, size, duration);
}

void CameraRootMoves::SetSize(engine::render::Camera& camera, float size) {
    tw::Kill(&camera);
    camera.SetOrthographicSize(size);
}

Transform* CustomBuilderCameraController::CameraTransform() const {
    return BuilderCameraRoot("CustomBuilderCameraController");
}

// The camera is taken from the world at every enabling, which replaces whatever value the
// registered gameCamera field held. Without events the controller still paints the background but
// answers no moves.
void CustomBuilderCameraController::OnEnable() {
    events = BuilderServiceAccess::Events("CustomBuilderCameraController");
    if (events) {
        events->CameraMoveStarted.Add(GetOwner(),
                                      {this, &CustomBuilderCameraController::BuilderEvents_OnCameraMoveStarted});
        events->CameraMovedImmediately.Add(
            GetOwner(), {this, &CustomBuilderCameraController::BuilderEvents_OnCameraMovedImmediately});
    }
    BuilderController* controller = BuilderController::Instance();
    gameCamera = controller ? controller->BuilderCamera() : nullptr;
    gradientBackground = PaintBuilderBackground(gameCamera.Get(), "CustomBuilderCameraController");
}

// Null events mean that nothing was subscribed. Each Remove must name the same object and method
// as its Add, and the reset makes a second disabling a no-op.
void CustomBuilderCameraController::OnDisable() {
    if (!events) return;
    events->CameraMoveStarted.Remove(this, &CustomBuilderCameraController::BuilderEvents_OnCameraMoveStarted);
    events->CameraMovedImmediately.Remove(this, &CustomBuilderCameraController::BuilderEvents_OnCameraMovedImmediately);
    events.reset();
}

// Compares squared distance with 1e-10, so a target counts only within 0.00001 units of an anchor.
// With an anchor at x = 2, a target at 2.001 gives 1e-6 and is no overview. Null anchors are
// skipped, and an empty list makes every target a close-up.
bool CustomBuilderCameraController::IsOverviewPosition(engine::Vector3 position) const {
    for (const auto& anchor : listAnchorsBase)
        if (anchor && (anchor->Position() - position).SqrMagnitude() < 1e-10f) return true;
    return false;
}

// Without a root the handler returns before the zoom, so the size does not change for a move that
// cannot happen.
void CustomBuilderCameraController::BuilderEvents_OnCameraMoveStarted(const BuilderEvents::CameraMoveStartInfo& info) {
    Transform* root = CameraTransform();
    if (!root) return;
    tw::Kill(root);
    // A target on a listed anchor tweens the size to 1.6, another one to zoomSize, which is 1
    // unless the serialized data says otherwise. The size tween belongs to the camera, so the root
    // kill inside Glide leaves it running.
    if (gameCamera)
        CameraRootMoves::TweenSize(*gameCamera, IsOverviewPosition(info.Target().position) ? SizeNormal : zoomSize,
                                   kGlideDuration);
    CameraRootMoves::Glide(*root, info.Target(), GetOwner(), events);
}

// A snap goes to the normal size whatever the target is, without the overview test. The size is
// set even when no root was found.
void CustomBuilderCameraController::BuilderEvents_OnCameraMovedImmediately(
    const BuilderEvents::CameraAnchorInfo& info) {
    Transform* root = CameraTransform();
    if (gameCamera) CameraRootMoves::SetSize(*gameCamera, SizeNormal);
    if (root) CameraRootMoves::Snap(*root, info);
}

Transform* BuilderCameraController::CameraTransform() const {
    return BuilderCameraRoot("BuilderCameraController");
}

// Painting comes before the events check, so the background is set even when there are no events
// to listen to.
void BuilderCameraController::OnEnable() {
    BuilderController* controller = BuilderController::Instance();
    gradientBackground =
        PaintBuilderBackground(controller ? controller->BuilderCamera() : nullptr, "BuilderCameraController");
    events = BuilderServiceAccess::Events("BuilderCameraController");
    if (!events) return;
    events->CameraMoveStarted.Add(GetOwner(), {this, &BuilderCameraController::BuilderEvents_OnCameraMoveStarted});
    events->CameraMovedImmediately.Add(GetOwner(),
                                       {this, &BuilderCameraController::BuilderEvents_OnCameraMovedImmediately});
}

void BuilderCameraController::OnDisable() {
    if (!events) return;
    events->CameraMoveStarted.Remove(this, &BuilderCameraController::BuilderEvents_OnCameraMoveStarted);
    events->CameraMovedImmediately.Remove(this, &BuilderCameraController::BuilderEvents_OnCameraMovedImmediately);
    events.reset();
}

// Glide receives the shared events so that it can report its end to them.
void BuilderCameraController::BuilderEvents_OnCameraMoveStarted(const BuilderEvents::CameraMoveStartInfo& info) {
    if (Transform* root = CameraTransform()) CameraRootMoves::Glide(*root, info.Target(), GetOwner(), events);
}

void BuilderCameraController::BuilderEvents_OnCameraMovedImmediately(const BuilderEvents::CameraAnchorInfo& info) {
    if (Transform* root = CameraTransform()) CameraRootMoves::Snap(*root, info);
}

// These names are the keys the fields are registered under, so renaming one breaks its match with
// stored data. `events` is left out because each enabling fetches it again.
ENGINE_REGISTER_TYPE(CustomBuilderCameraController) {
    r.Name("Modules.UiKit.Builder.CustomBuilderCameraController").Base<engine::scene::Component>();
    r.Field("zoomSize", &CustomBuilderCameraController::zoomSize);
    r.Field("listAnchorsBase", &CustomBuilderCameraController::listAnchorsBase);
    r.Field("gradientBackground", &CustomBuilderCameraController::gradientBackground);
    r.Field("gameCamera", &CustomBuilderCameraController::gameCamera);
}

ENGINE_REGISTER_TYPE(BuilderCameraController) {
    r.Name("Modules.UiKit.Builder.BuilderCameraController").Base<engine::scene::Component>();
    r.Field("gradientBackground", &BuilderCameraController::gradientBackground);
}

}  // namespace Modules::UiKit::Builder
