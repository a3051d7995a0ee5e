/*
 * Shows a finger object under a requested transform and pulses its scale until the hint is
 * dismissed. The request handler creates the finger hidden, the camera handler turns it to the
 * view, shows it and starts the pulse, and Dispose takes all of that down from whatever stage was
 * reached. A handler that starts the next step removes its own subscription first, so one request
 * runs through the chain once. The set bounceTransform is the sign that a finger exists.
 */
#include "builder/Screen/BuilderFreeLookTutorial.h"

#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Session/BuilderService.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Modules::UiKit::Builder {

void BuilderFreeLookTutorial::OnWake() {
    const auto service = BuilderService::Service();
    builderEvents = service ? service->Events() : nullptr;
    if (!builderEvents) engine::Log::Error("BuilderFreeLookTutorial: no builder service; no hint is shown");
}

// Subscribes just the entry points. CameraMoveFinished and CameraZoomedIn are added by the
// handlers when their step begins, and Dispose removes them.
void BuilderFreeLookTutorial::OnEnable() {
    if (!builderEvents) return;
    builderEvents->FreeLookTutorialRequested.Add(
        GetOwner(), {this, &BuilderFreeLookTutorial::BuilderEvents_OnFreeLookTutorialRequested});
    builderEvents->HidePreparing.Add(GetOwner(), {this, &BuilderFreeLookTutorial::BuilderEvents_OnHidePreparing});
    // Keeps isFreeLook current, which the request handler reads to choose between showing at once
    // and waiting for the camera.
    builderEvents->CameraFreeLookSetActive.Add(
        GetOwner(), {this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraFreeLookSetActive});
}

void BuilderFreeLookTutorial::OnDisable() {
    if (builderEvents) {
        builderEvents->FreeLookTutorialRequested.Remove(
            this, &BuilderFreeLookTutorial::BuilderEvents_OnFreeLookTutorialRequested);
        builderEvents->HidePreparing.Remove(this, &BuilderFreeLookTutorial::BuilderEvents_OnHidePreparing);
        builderEvents->CameraFreeLookSetActive.Remove(
            this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraFreeLookSetActive);
    }
    // Comes last and also ends a finger that is still on screen when the component is disabled.
    Dispose();
}

void BuilderFreeLookTutorial::Dispose() {
    // The id matches the SetId of the pulse. The endless sequence goes before the transform it
    // scales is destroyed.
    engine::tween::Kill(static_cast<const void*>(this), false);
    if (engine::scene::Transform* finger = bounceTransform.Get()) engine::scene::Destroy(&finger->GetSceneObject());
    // Without this reset the next request could run into the exception for an existing finger.
    bounceTransform = nullptr;
    if (!builderEvents) return;
    builderEvents->CameraZoomedIn.Remove(this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraZoomedIn);
    builderEvents->CameraMoveFinished.Remove(this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraMoveFinished);
}

void BuilderFreeLookTutorial::BuilderEvents_OnFreeLookTutorialRequested(engine::scene::Transform* lookAt) {
    // Removed before the checks below, so a request that fails for lack of a target or template is
    // used up as well, until the next enable.
    builderEvents->FreeLookTutorialRequested.Remove(
        this, &BuilderFreeLookTutorial::BuilderEvents_OnFreeLookTutorialRequested);
    if (bounceTransform) throw engine::InvalidOperationException("");
    if (!lookAt || !tutorialFingerBlueprint) {
        engine::Log::Error("BuilderFreeLookTutorial: no target or no finger template; no hint is shown");
        return;
    }
    engine::scene::SceneObject& finger = engine::scene::Instantiate(tutorialFingerBlueprint.get(), lookAt);
    // A BuilderFreeLookTarget under the group marks the exact spot. Without one the finger stays
    // where instantiation under lookAt put it.
    if (auto* target = lookAt->GetSceneObject().GetComponentInChildren<BuilderFreeLookTarget>())
        finger.GetTransform().SetPosition(target->GetTransform().Position());
    // Hidden until the camera has settled, because its rotation is taken from the camera at that
    // moment.
    finger.SetActive(false);
    bounceTransform = &finger.GetTransform();
    // In free look no camera move need follow, so the handler is called directly instead of
    // waiting for the event.
    if (isFreeLook)
        BuilderEvents_OnCameraMoveFinished();
    else
        builderEvents->CameraMoveFinished.Add(GetOwner(),
                                              {this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraMoveFinished});
}

// Shows the prepared finger and starts its pulse: 0.3 s down to scale 0.8 and 0.3 s back to 1, so
// 0.6 s per beat, repeated without end.
void BuilderFreeLookTutorial::BuilderEvents_OnCameraMoveFinished() {
    builderEvents->CameraMoveFinished.Remove(this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraMoveFinished);
    engine::scene::Transform* finger = bounceTransform.Get();
    if (!finger) return;
    finger->GetSceneObject().SetActive(true);
    BuilderController* world = BuilderController::Instance();
    if (engine::render::Camera* camera = world ? world->BuilderCamera() : nullptr) {
        // Takes the view direction from the shakes root and sets it once; the finger does not
        // follow later camera turns. With no world or camera it keeps the rotation it has.
        const engine::scene::Transform& root = CameraExtension::GetOrAddShakesContainer(*camera).ShakesRoot();
        finger->SetRotation(engine::Quaternion::LookRotation(root.Forward(), root.Up()));
    }
    // Owned by the finger: it ends with it, whoever destroys it.
    engine::tween::NewSequence(finger->GetSceneObject().GetOwner())
        .Append(engine::tween::Scale(*finger, PulseScale, PulseHalfTime).SetEase(engine::tween::Ease::InCubic))
        .Append(engine::tween::Scale(*finger, 1.f, PulseHalfTime).SetEase(engine::tween::Ease::OutCubic))
        .SetLoops(-1)
        .SetId(static_cast<const void*>(this));
    // Subscribed only once the finger is visible, so a zoom made before that does not use up the
    // hint.
    builderEvents->CameraZoomedIn.Add(GetOwner(), {this, &BuilderFreeLookTutorial::BuilderEvents_OnCameraZoomedIn});
}

ENGINE_REGISTER_TYPE(BuilderFreeLookTutorial) {
    r.Name("Modules.UiKit.Builder.BuilderFreeLookTutorial").Base<engine::scene::Component>();
    r.Field("tutorialFingerBlueprint", &BuilderFreeLookTutorial::tutorialFingerBlueprint);
}

}  // namespace Modules::UiKit::Builder
