#pragma once
// World-space geometry of one 2D collider and the exact tests that queries and trigger diffing
// run on it: containment (even-odd over a polygon's paths, so inner paths are holes), overlaps,
// ray casts and circle casts. A cast that starts inside or touching a shape hits it at 0.
#include <optional>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"

namespace engine::physics2d::detail {

enum class ShapeKind { Circle, Polygon, Edge };

struct Aabb2 {
    Vector2 min, max;
    bool Overlaps(const Aabb2& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct Shape2D {
    ShapeKind kind = ShapeKind::Circle;
    Vector2 center;      // circle
    float radius = 0.f;  // circle
    // Polygon: closed loops (the last point joins the first); edge: one open polyline.
    std::vector<std::vector<Vector2>> paths;
    Aabb2 bounds;

    // Nothing to collide with: a polygon without a usable path, an edge without a segment.
    bool IsEmpty() const;
    void ComputeBounds();
    // This shape moved by a transform: points mapped by x and y, a circle's radius scaled by the
    // larger of the x and y scales.
    Shape2D Transformed(const Matrix4x4& m) const;
    // Same geometry within `tolerance` (decides whether a physics fixture must be rebuilt).
    bool NearlyEquals(const Shape2D& o, float tolerance) const;
};

struct CastHit {
    float distance = 0.f;
    Vector2 point;
    Vector2 normal;
};

bool Contains(const Shape2D& s, const Vector2& p);
bool OverlapsCircle(const Shape2D& s, const Vector2& c, float r);
bool Overlaps(const Shape2D& a, const Shape2D& b);
// `dir` is a unit vector; hits farther than maxDistance are none.
std::optional<CastHit> Raycast(const Shape2D& s, const Vector2& origin, const Vector2& dir, float maxDistance);
std::optional<CastHit> CircleCast(const Shape2D& s, const Vector2& origin, float radius, const Vector2& dir,
                                  float maxDistance);

}  // namespace engine::physics2d::detail
