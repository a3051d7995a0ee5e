/*
 * Screen positions become points in a rectangle's local space, and the hit test builds on that
 * conversion, so both treat the camera alike. EventCameraFor finds the camera to pass in. A null
 * camera makes world x and y count as pixels, while a real one needs a ray cast onto the
 * rectangle's plane.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const render::Camera* camera) {
    Vector3 world(screenPoint.x, screenPoint.y, 0.f);
    if (camera) {
        // Where the camera's ray meets the rectangle's plane.
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.f));
        // The sign of the normal does not matter, since it cancels in the division below. A ray
        // from z 0 along +z towards a plane at z 10 gives -10 / -1, so t is 10.
        const Vector3 normal = rect.Rotation() * Vector3::Back();
        const float denom = Vector3::Dot(ray.direction, normal);
        // Dividing by a value this close to zero would give a huge or infinite distance; the hit
        // test turns the empty result into a miss.
        if (std::abs(denom) < 1e-6f) return std::nullopt;
        const float t = Vector3::Dot(rect.Position() - ray.origin, normal) / denom;
        world = ray.origin + ray.direction * t;
    } else {
        world.z = rect.Position().z;
    }
    const Vector3 local = rect.InverseTransformPoint(world);
    return Vector2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const render::Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    const Rect r = rect.GetRect();
    // All four edges count as inside: a 100 wide rectangle with its pivot at 0.5 accepts x from
    // -50 to 50 inclusive.
    return local->x >= r.XMin() && local->x <= r.XMax() && local->y >= r.YMin() && local->y <= r.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const render::Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

render::Camera* RectTransformUtility::EventCameraFor(const scene::SceneObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>(true);
    if (!canvas) return nullptr;
    Canvas& root = canvas->RootCanvas();
    // The root canvas decides, so a nested canvas's own render mode and camera are not consulted.
    if (root.GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root.WorldCamera() ? root.WorldCamera() : render::Camera::Main();
}

}  // namespace engine::ui
