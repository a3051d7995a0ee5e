/*
 * Answers growth, containment, overlap, nearest-point and ray queries on a box stored as centre
 * and size. The queries first turn that into min and max corners, and changes made through corners
 * go back through SetMinMax.
 */
#include "engine/core/math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "engine/core/math/Mathf.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    size = max - min;
    // Needs the new size: min 2 and max 6 give size 4, then centre 4.
    center = min + size * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    // Taking in two opposite corners is enough to cover the whole box.
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    const Vector3 otherMin = other.Min();
    const Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return Vector3::Max(Min(), Vector3::Min(Max(), point));
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float dir = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so only its origin decides. Dividing
        // would give 0/0 for an origin on a face.
        if (dir == 0.f) {
            if (origin < min[axis] || origin > max[axis]) return false;
            continue;
        }
        float t1 = (min[axis] - origin) / dir;
        float t2 = (max[axis] - origin) / dir;
        // A negative direction reaches the max face first; after the swap t1 is the entry.
        if (t1 > t2) std::swap(t1, t2);
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar || tFar < 0.f) return false;
    }
    // From x = -5 along +1, a box from -1 to 1 gives 4 and 6, so the distance is 4. A miss leaves
    // `distance` unwritten.
    distance = Mathf::Max(tNear, 0.f);
    return true;
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + Extents().ToString();
}

std::ostream& operator<<(std::ostream& os, const Bounds& bounds) {
    return os << bounds.ToString();
}

}  // namespace engine
