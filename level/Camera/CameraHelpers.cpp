/*
 * Holds small camera helpers: a depth texture switch shared by two components, a stored pose that
 * can be put back, and the distance at which a given width fills the view. The components act on
 * their first frame; the pose and distance helpers work when called and keep no shared state.
 */
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "level/Camera/CamDepth.h"
#include "level/Camera/CameraAnchorInfo.h"
#include "level/Camera/CameraUtils.h"

namespace {

engine::scene::Ref<engine::render::Camera> TurnOnDepth(engine::scene::Component& self) {
    auto* camera = self.GetComponent<engine::render::Camera>();
    // The null result leaves the caller's cam empty, so a missing camera costs a log entry and no
    // exception.
    if (!camera) {
        engine::Log::Error("CamDepth: no camera on '" + self.GetSceneObject().Name() + "'");
        return nullptr;
    }
    camera->SetDepthTexture(engine::render::DepthTextureMode::Depth);
    return camera;
}

}  // namespace

ENGINE_REGISTER_TYPE(CamDepth) {
    r.Name("CamDepth").Base<engine::scene::Component>();
}

void CamDepth::OnFirstFrame() {
    cam = TurnOnDepth(*this);
}

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(CamDepth) {
    r.Name("Modules.UiKit.CamDepth").Base<engine::scene::Component>();
}

void CamDepth::OnFirstFrame() {
    cam = TurnOnDepth(*this);
}

}  // namespace Modules::UiKit

namespace Sprocklet::Cameras {

CameraAnchorInfo CameraAnchorInfo::CreateWithTransform(const engine::scene::Transform& transform) {
    CameraAnchorInfo anchor;
    anchor.position = transform.Position();
    anchor.rotation = transform.Rotation();
    return anchor;
}

void CameraAnchorInfo::ApplyToTransform(engine::scene::Transform& transform) const {
    transform.SetPositionAndRotation(position, rotation);
}

float Utils::GetDistanceToIncludeBoundsWidth(const engine::render::Camera& camera, float boundsWidth) {
    const float halfVertical = camera.FieldOfView() * 0.5f * engine::Mathf::Deg2Rad;
    // The aspect ratio scales the tangent of the half angle, not the angle itself. At 90 degrees
    // and aspect 2, the tangent goes from 1 to 2, a half angle of about 63.4 degrees; a width of
    // 10 then needs a distance of 5 / 2 = 2.5. The field of view and the aspect must be above
    // zero, or the divisor becomes zero.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * camera.Aspect());
    return boundsWidth * 0.5f / std::tan(halfHorizontal);
}

}  // namespace Sprocklet::Cameras
