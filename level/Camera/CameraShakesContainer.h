#pragma once
// A "Shakes_root" node inserted between the game camera and its parent, so the camera can shake in its
// local space while whatever moves the rig keeps moving it; runs at most one endless position shake.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Sprocklet::Cameras {

class CameraShakesContainer : public engine::content::SerializedComponent<CameraShakesContainer> {
public:
    // Throws InvalidOperationException before the container woke.
    engine::scene::Transform& ShakesRoot() const;

    void BeginInfiniteShake(float duration, const engine::Vector3& strength, int vibrato, float randomness);
    // Without an endless shake, nothing changes.
    void EndInfiniteShake();
    // Ends the endless shake and puts the camera back at the root's origin.
    void StopAll();
    bool IsShaking() const;
    // One-off shakes and punches are not used by the game; both do nothing.
    void Shake(float duration, const engine::Vector3& strength, int vibrato, float randomness);
    void Punch(float duration, const engine::Vector3& punch, int vibrato, float elasticity);

protected:
    void OnWake() override;

private:
    void ResetCamera();

    engine::scene::Ref<engine::scene::Transform> parentBackup;
    engine::scene::Ref<engine::scene::Transform> cameraTransform;
    engine::scene::Ref<engine::scene::Transform> shakesRoot;
    engine::tween::Tween infiniteShakeTween;
};

ENGINE_DECLARE_TYPE(CameraShakesContainer);

}  // namespace Sprocklet::Cameras
