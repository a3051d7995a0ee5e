/*
 * Copies a transform's position and rotation into a CameraAnchorInfo and applies them to another
 * transform.
 */
#include "builder/Events/BuilderEvents.h"

namespace Modules::UiKit::Builder {

BuilderEvents::CameraAnchorInfo BuilderEvents::CameraAnchorInfo::CreateWithTransform(const Transform& transform) {
    CameraAnchorInfo info;
    info.position = transform.Position();
    info.rotation = transform.Rotation();
    return info;
}

void BuilderEvents::CameraAnchorInfo::ApplyToTransform(Transform& transform) {
    transform.SetPositionAndRotation(position, rotation);
    // Remembers which transform received the pose; CreateWithTransform does not set this.
    targetTransform = engine::Ref<Transform>(transform);
}

}  // namespace Modules::UiKit::Builder
