/*
 * Copies a transform's position and rotation into a plain value and writes both back to a
 * transform in one call; scale and parent are not kept.
 */
#include "level/Camera/CameraAnchorInfo.h"

#include "engine/scene/Transform.h"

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

}  // namespace Sprocklet::Cameras
