/*
 * Shows a location as locked or open: terrain and a hovering building icon while locked, the
 * static roots once open. SetLockedImmediately jumps to either state, while UnlockAnimated flies
 * the icon to the camera and back and then opens the location through FinishUnlock. Both begin by
 * killing the tweens tagged with this component, so one animation at a time drives the icon. Both
 * also depend on the icon pose saved on waking.
 */
#include "builder/World/LocationLockVisual.h"

#include "builder/Camera/CameraShakesContainer.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;
using engine::scene::Transform;

namespace {
// Used for the way out and again for the way back, so the whole flight takes 0.8 s.
constexpr float kFlyDuration = 0.4f;
constexpr float kFlyDistance = 7.f;
constexpr float kEffectLifetime = 3.f;

// The builder camera's root, where the view is now; null without a builder camera.
Transform* CameraRoot() {
    BuilderController* controller = BuilderController::Instance();
    engine::render::Camera* camera = controller ? controller->BuilderCamera() : nullptr;
    if (!camera) return nullptr;
    // This may add the container to the camera, so asking for the root can change the camera
    // object.
    CameraShakesContainer& container = CameraExtension::GetOrAddShakesContainer(*camera);
    // A camera whose object is not live has no root yet; its own pose is the view.
    return container.HasWoken() ? &container.ShakesRoot() : &camera->GetTransform();
}
}  // namespace

void LocationLockVisual::OnWake() {
    if (!buildingIconTransform) return;
    // The resting pose as authored, taken before a tween moves the icon. Without an icon these
    // fields keep their initial values, and the code that reads them checks for the icon first.
    savedBuildingIconLocalPosition = buildingIconTransform->LocalPosition();
    savedBuildingIconLocalRotation = buildingIconTransform->LocalRotation();
}

void LocationLockVisual::SetTerrainActive(bool isActive) {
    if (terrainRoot) terrainRoot->SetActive(isActive);
}

void LocationLockVisual::SetStaticRootsActive(bool isActive) {
    for (const auto& root : earthStaticRoots)
        if (root) root->SetActive(isActive);
}

void LocationLockVisual::SetLockedImmediately(bool isLocked) {
    // Comes first, since an unlock still running would go on moving the icon and its closing
    // callback would open the location again.
    tw::Kill(this);
    SetTerrainActive(isLocked);
    SetStaticRootsActive(!isLocked);
    if (!buildingIconTransform) return;
    Transform& icon = *buildingIconTransform;
    icon.GetSceneObject().SetActive(isLocked);
    // A stopped hover or flight can leave the icon anywhere, turned and shrunk, so the whole pose
    // is reset. The scale goes to 1, not to a saved value.
    icon.SetLocalPositionAndRotation(savedBuildingIconLocalPosition, savedBuildingIconLocalRotation);
    icon.SetLocalScale(engine::Vector3::One());
    if (!isLocked) return;
    const float y = savedBuildingIconLocalPosition.y;
    // The hover rises one unit and sinks back, one second each way: from a resting y of 3 to 4 and
    // back to 3. It repeats without end until a Kill with this tag stops it.
    tw::NewSequence(GetOwner())
        .SetId(this)
        .Append(tw::LocalMoveY(icon, y + 1.f, 1.f))
        .Append(tw::LocalMoveY(icon, y, 1.f))
        .SetLoops(-1);
}

// Changes the look and nothing else; the report to the events hub is made by LocationController's
// own FinishUnlock.
void LocationLockVisual::FinishUnlock() {
    SetTerrainActive(false);
    SetStaticRootsActive(true);
    if (buildingIconTransform) buildingIconTransform->GetSceneObject().SetActive(false);
    BuilderController* controller = BuilderController::Instance();
    if (!controller || !controller->LocationUnlockVfx()) return;
    // Placed under this component's own object, because the icon has just been switched off.
    auto& effect = engine::scene::Instantiate(controller->LocationUnlockVfx().get(), &GetTransform());
    engine::scene::Destroy(&effect, kEffectLifetime);
}

tw::Sequence LocationLockVisual::UnlockAnimated() {
    tw::Kill(this);
    tw::Sequence sequence = tw::NewSequence(GetOwner()).SetId(this);
    Transform* cameraRoot = CameraRoot();
    // The unlock still goes through: the flight is left out and the closing callback is the
    // sequence's sole step.
    if (!cameraRoot) engine::Log::Error("LocationLockVisual: the builder world has no camera; the icon does not fly");
    if (buildingIconTransform && cameraRoot) {
        Transform& icon = *buildingIconTransform;
        // Worked out once, at the call, so the icon does not follow a camera that moves later. A
        // camera root at the origin looking along +z gives the point (0, 0, 7).
        const engine::Vector3 target = cameraRoot->Position() + cameraRoot->Forward() * kFlyDistance;
        const engine::Quaternion facing = cameraRoot->Rotation();
        sequence.Append(tw::Move(icon, target, kFlyDuration).SetEase(tw::Ease::OutCubic));
        sequence.Join(tw::RotateQuaternion(icon, facing, kFlyDuration).SetEase(tw::Ease::OutCubic));
        // The way out aims at a world point, but the resting pose was saved in local space, so the
        // way back uses the local tweens. The shrink to 0 joined below makes the icon vanish just
        // as it arrives.
        sequence.Append(tw::LocalMove(icon, savedBuildingIconLocalPosition, kFlyDuration).SetEase(tw::Ease::InCubic));
        sequence.Join(
            tw::LocalRotateQuaternion(icon, savedBuildingIconLocalRotation, kFlyDuration).SetEase(tw::Ease::InCubic));
        sequence.Join(tw::Scale(icon, 0.f, kFlyDuration));
    }
    // Appended last, so terrain, static roots and effect change after the flight and not during
    // it.
    sequence.AppendCallback([this] { FinishUnlock(); });
    return sequence;
}

ENGINE_REGISTER_TYPE(LocationLockVisual) {
    r.Name("Modules.UiKit.Builder.LocationLockVisual").Base<engine::scene::Component>();
    r.Field("buildingIconTransform", &LocationLockVisual::buildingIconTransform)
        .Field("terrainRoot", &LocationLockVisual::terrainRoot)
        .Field("earthStaticRoots", &LocationLockVisual::earthStaticRoots);
}

}  // namespace Modules::UiKit::Builder
