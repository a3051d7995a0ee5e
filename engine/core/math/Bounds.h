#pragma once
// An axis-aligned box in 3D from its centre and size. Contains and Intersects include the faces.
#include <iosfwd>
#include <string>

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), size(size) {}

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }
    void SetExtents(const Vector3& extents) { size = extents * 2.f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows to include the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by `amount` on every axis (half on each side).
    void Expand(float amount) { size += Vector3(amount, amount, amount); }
    void Expand(const Vector3& amount) { size += amount; }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The nearest point inside or on the box.
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    // Slab test; `distance` is where the ray enters (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.f;
        return IntersectRay(ray, ignored);
    }

    constexpr bool operator==(const Bounds&) const = default;
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, const Bounds& bounds);

}  // namespace engine
