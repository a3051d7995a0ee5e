#pragma once
// World-space geometry of one 3D collider (an oriented box or a sphere) and the exact tests that
// queries and trigger diffing run on it. A ray that starts inside a shape does not hit it.
#include <optional>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

namespace engine::physics3d::detail {

enum class ShapeKind3D { Box, Sphere };

struct Aabb3 {
    Vector3 min, max;
    bool Overlaps(const Aabb3& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

struct Shape3D {
    ShapeKind3D kind = ShapeKind3D::Box;
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // box: unit axes
    Vector3 half;                                                             // box: half sizes
    float radius = 0.f;                                                       // sphere
    Aabb3 bounds;

    // A box of `size` around `localCenter` in a transform's local space (it turns and scales with it).
    static Shape3D Box(const Matrix4x4& m, const Vector3& localCenter, const Vector3& size);
    // A sphere scaled by the largest of the transform's scales.
    static Shape3D Sphere(const Matrix4x4& m, const Vector3& localCenter, float radius);
    bool NearlyEquals(const Shape3D& o, float tolerance) const;
};

struct CastHit3D {
    float distance = 0.f;
    Vector3 point;
    Vector3 normal;
};

bool Contains(const Shape3D& s, const Vector3& p);
Vector3 ClosestPoint(const Shape3D& s, const Vector3& p);
bool OverlapsSphere(const Shape3D& s, const Vector3& c, float r);
bool Overlaps(const Shape3D& a, const Shape3D& b);
// `dir` is a unit vector.
std::optional<CastHit3D> Raycast(const Shape3D& s, const Vector3& origin, const Vector3& dir, float maxDistance);
// Shapes the sphere already overlaps at its start are not hit.
std::optional<CastHit3D> SphereCast(const Shape3D& s, const Vector3& origin, float radius, const Vector3& dir,
                                    float maxDistance);

}  // namespace engine::physics3d::detail
