#pragma once
// A stored world pose of a camera, to put it back later.
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine::scene {
class Transform;
}

namespace Sprocklet::Cameras {

class CameraAnchorInfo {
public:
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();

    static CameraAnchorInfo CreateWithTransform(const engine::scene::Transform& transform);
    void ApplyToTransform(engine::scene::Transform& transform) const;
};

}  // namespace Sprocklet::Cameras
