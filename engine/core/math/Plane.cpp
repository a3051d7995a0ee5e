/*
 * Solves the plane equation for the distance along a ray, dividing the origin's negated signed
 * distance by the direction's component along the normal.
 */
#include "engine/core/math/Plane.h"

#include "engine/core/math/Mathf.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0.f)) {
        enter = 0.f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.f;
}

}  // namespace engine
