/*
 * Finds how far back a perspective camera must stand for a given width to fill its view.
 */
#include "level/Camera/CameraUtils.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Sprocklet::Cameras {

float Utils::GetDistanceToIncludeBoundsWidth(const engine::render::Camera& camera, float boundsWidth) {
    const float halfVertical = camera.FieldOfView() * 0.5f * engine::Mathf::Deg2Rad;
    // Aspect scales the tangent, not the angle. At 90 degrees and aspect 1, a width of 10 gives
    // distance 5.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * camera.Aspect());
    return boundsWidth * 0.5f / std::tan(halfHorizontal);
}

}  // namespace Sprocklet::Cameras
