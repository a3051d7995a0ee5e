/*
 * Inserts a node above the game camera and shakes the camera in that node's local space. OnWake
 * builds the node and stores the references the other methods rely on. The endless shake is a
 * tween with this component's address as its id, and ending it kills the tween before the camera
 * returns to the local origin.
 */
#include "level/Camera/CameraShakesContainer.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "level/Contracts/IGameRoot.h"

namespace Sprocklet::Cameras {

ENGINE_REGISTER_TYPE(CameraShakesContainer) {
    r.Name("Sprocklet.Cameras.CameraShakesContainer").Base<engine::scene::Component>();
}

void CameraShakesContainer::OnWake() {
    auto* game = Sprocklet::Game::IGameRoot::Find();
    engine::render::Camera* camera = game ? game->GameCamera() : nullptr;
    // The camera comes from the game root, not from the object holding this component. Without one
    // the references stay empty: BeginInfiniteShake then does nothing and ShakesRoot throws.
    if (!camera) {
        engine::Log::Error("CameraShakesContainer: no game camera; nothing can shake");
        return;
    }
    engine::scene::Transform& cameraNode = camera->GetTransform();
    cameraTransform = &cameraNode;
    parentBackup = cameraNode.Parent();
    engine::scene::SceneObject& root = parentBackup ? parentBackup->GetSceneObject().CreateChild("Shakes_root")
                                                    : engine::scene::SceneObject::Create("Shakes_root");
    // The node takes the camera's world pose before the camera moves under it, so clearing the
    // camera's local pose afterwards does not make the view jump.
    root.GetTransform().SetPositionAndRotation(cameraNode.Position(), cameraNode.Rotation());
    shakesRoot = &root.GetTransform();
    cameraNode.SetParent(shakesRoot.Get(), true);
    cameraNode.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

engine::scene::Transform& CameraShakesContainer::ShakesRoot() const {
    engine::scene::Transform* root = shakesRoot.Get();
    if (!root) throw engine::InvalidOperationException("The shakes root is read before the container woke");
    return *root;
}

bool CameraShakesContainer::IsShaking() const {
    return infiniteShakeTween.IsActive();
}

void CameraShakesContainer::BeginInfiniteShake(float duration, const engine::Vector3& strength, int vibrato,
                                               float randomness) {
    // Ends a running shake first, which keeps it to one at a time and starts the new one from the
    // local origin instead of a shaken offset.
    EndInfiniteShake();
    engine::scene::Transform* camera = cameraTransform.Get();
    if (!camera) return;
    infiniteShakeTween = engine::tween::ShakePosition(*camera, duration, strength, vibrato, randomness, false, true)
                             .SetId(static_cast<const void*>(this))
                             .SetUpdate(true)
                             .SetLoops(-1);
}

void CameraShakesContainer::EndInfiniteShake() {
    // Leaves before the reset, so a call without an active shake does not touch the camera's pose.
    if (!infiniteShakeTween.IsActive()) return;
    infiniteShakeTween.Kill();
    infiniteShakeTween = {};
    ResetCamera();
}

void CameraShakesContainer::StopAll() {
    EndInfiniteShake();
    // Needed when no endless shake is active, because EndInfiniteShake then returns without
    // resetting the camera.
    ResetCamera();
}

void CameraShakesContainer::ResetCamera() {
    // Tweens with this id are killed before the pose is written; one still running could move the
    // camera off the origin again.
    engine::tween::Kill(static_cast<const void*>(this));
    if (engine::scene::Transform* camera = cameraTransform.Get())
        camera->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void CameraShakesContainer::Shake(float, const engine::Vector3&, int, float) {}

void CameraShakesContainer::Punch(float, const engine::Vector3&, int, float) {}

}  // namespace Sprocklet::Cameras
