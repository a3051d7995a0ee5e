#pragma once
// Conversions between screen pixels and rect transforms. A null camera means a screen-space
// overlay canvas, whose world units are screen pixels.
#include <optional>

#include "engine/core/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class RectTransformUtility {
public:
    // The screen point in the rectangle's own space (on its plane); none when the camera's ray
    // runs parallel to the plane.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screenPoint,
                                                                     const render::Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const render::Camera* camera);
    static Vector2 WorldToScreenPoint(const render::Camera* camera, const Vector3& world);
    // The camera that sees the canvas an object is on (null for an overlay canvas or none).
    static render::Camera* EventCameraFor(const scene::SceneObject& object);
};

}  // namespace engine::ui
