#pragma once
// An infinite plane: points p with Dot(normal, p) + distance == 0; the normal is unit length.
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.f;

    constexpr Plane() = default;
    // From a normal (normalised here) and the signed distance term of the plane equation.
    Plane(const Vector3& inNormal, float inDistance) : normal(inNormal.Normalized()), distance(inDistance) {}
    // From a normal and a point on the plane.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Through three points, facing the side from which a, b, c run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    constexpr Plane Flipped() const {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }

    // Intersects the ray with the plane. True with `enter` the distance along the ray when the hit is in
    // front of the origin; false with enter 0 for a parallel ray, or the (negative) distance behind it.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
