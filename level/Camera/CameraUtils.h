#pragma once
// Framing helpers for perspective cameras.
namespace engine::render {
class Camera;
}

namespace Sprocklet::Cameras {

class Utils {
public:
    // The distance at which the camera's horizontal field of view spans `boundsWidth`.
    static float GetDistanceToIncludeBoundsWidth(const engine::render::Camera& camera, float boundsWidth);
};

}  // namespace Sprocklet::Cameras
