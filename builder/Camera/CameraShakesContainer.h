#pragma once
// The builder camera's root: on waking it puts a new parent "Shakes_root" at the camera's pose and hangs
// the camera under it at zero, so every view move drives the root and the camera's own pose stays free.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Modules::UiKit::Builder {

class CameraShakesContainer : public engine::content::SerializedComponent<CameraShakesContainer> {
public:
    // The camera root; reading it before it exists is an invalid-operation error.
    engine::scene::Transform& ShakesRoot() const;
    void SetShakesRoot(engine::scene::Transform* root) { shakesRoot = root; }

    // Shakes of the camera itself under its root, on unscaled time; a shake or punch is ignored while
    // an endless shake runs.
    void Shake(float duration, engine::Vector3 strength, int vibrato, float randomness);
    void Punch(float duration, engine::Vector3 punch, int vibrato, float elasticity);
    void BeginInfiniteShake(float duration, engine::Vector3 strength, int vibrato, float randomness);
    void EndInfiniteShake();
    void StopAll();
    // Stops the shakes and puts the camera back at zero and identity under its root.
    void PrepareShake();

protected:
    void OnWake() override;

private:
    engine::Ref<engine::scene::Transform> cameraTransform;
    engine::Ref<engine::scene::Transform> shakesRoot;
    engine::tween::Tween infiniteShakeTween;
};
ENGINE_DECLARE_TYPE(CameraShakesContainer);

// Finds the camera root of a camera.
struct CameraExtension {
    // The container on the camera's object, added (and its root set up) when missing.
    static CameraShakesContainer& GetOrAddShakesContainer(engine::render::Camera& camera);
};

}  // namespace Modules::UiKit::Builder
