/*
 * Separates a camera's shakes from its view moves by giving it a parent root of its own. Waking
 * sets up both transforms; the tweens then move the camera's local position, while callers reach
 * the root through ShakesRoot. The tweens carry this object as their id, so a reset can kill them
 * together. An endless shake is also held by handle, so that one-off shakes and punches can yield
 * to it.
 */
#include "builder/Camera/CameraShakesContainer.h"

#include "builder/World/BuilderController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

using engine::scene::Transform;

Transform& CameraShakesContainer::ShakesRoot() const {
    if (!shakesRoot) throw engine::InvalidOperationException("The builder camera has no camera root");
    return *shakesRoot;
}

void CameraShakesContainer::OnWake() {
    BuilderController* controller = BuilderController::Instance();
    engine::render::Camera* camera = controller ? controller->BuilderCamera() : nullptr;
    if (!camera) camera = GetComponent<engine::render::Camera>();
    if (!camera) return;
    cameraTransform = &camera->GetTransform();
    Transform* parent = cameraTransform->Parent();
    // The root takes the camera's place under its former parent, so whatever moves that parent
    // still carries the camera; a camera without a parent gets a root without one.
    auto& root = parent ? parent->GetSceneObject().CreateChild("Shakes_root")
                        : engine::scene::SceneObject::Create("Shakes_root");
    // The root must have the camera's world pose before the camera is zeroed under it, or the view
    // would jump: a camera at (3, 5, -2) then stays there.
    root.GetTransform().SetPositionAndRotation(cameraTransform->Position(), cameraTransform->Rotation());
    cameraTransform->SetParent(&root.GetTransform(), false);
    cameraTransform->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    shakesRoot = &root.GetTransform();
}

void CameraShakesContainer::PrepareShake() {
    // Killing comes before the reset, since a tween still running would move the camera off zero
    // again on its next update.
    engine::tween::Kill(this);
    if (cameraTransform)
        cameraTransform->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void CameraShakesContainer::Shake(float duration, engine::Vector3 strength, int vibrato, float randomness) {
    if (infiniteShakeTween.IsActive() || !cameraTransform) return;
    PrepareShake();
    engine::tween::ShakePosition(*cameraTransform, duration, strength, vibrato, randomness, false, true)
        .SetUpdate(true)
        .SetId(this);
}

void CameraShakesContainer::Punch(float duration, engine::Vector3 punch, int vibrato, float elasticity) {
    if (infiniteShakeTween.IsActive() || !cameraTransform) return;
    PrepareShake();
    engine::tween::PunchPosition(*cameraTransform, punch, duration, vibrato, elasticity).SetUpdate(true).SetId(this);
}

void CameraShakesContainer::BeginInfiniteShake(float duration, engine::Vector3 strength, int vibrato,
                                               float randomness) {
    EndInfiniteShake();
    if (!cameraTransform) return;
    infiniteShakeTween =
        engine::tween::ShakePosition(*cameraTransform, duration, strength, vibrato, randomness, false, true)
            .SetUpdate(true)
            .SetLoops(-1)
            .SetId(this);
}

void CameraShakesContainer::EndInfiniteShake() {
    // Leaving early spares a finite shake, which the reset below would kill by its id.
    if (!infiniteShakeTween.IsActive()) return;
    infiniteShakeTween.Kill();
    infiniteShakeTween = {};
    PrepareShake();
}

void CameraShakesContainer::StopAll() {
    EndInfiniteShake();
    // The call above does nothing unless an endless shake runs, so finite shakes and punches need
    // this reset.
    PrepareShake();
}

CameraShakesContainer& CameraExtension::GetOrAddShakesContainer(engine::render::Camera& camera) {
    if (auto* container = camera.GetComponent<CameraShakesContainer>()) return *container;
    return camera.GetSceneObject().AddComponent<CameraShakesContainer>();
}

ENGINE_REGISTER_TYPE(CameraShakesContainer) {
    r.Name("Modules.UiKit.Builder.CameraShakesContainer").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
