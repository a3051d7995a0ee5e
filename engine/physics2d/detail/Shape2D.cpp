/*
 * Answers geometric questions about circles, open edge chains and polygons: bounds, containment,
 * overlap, and ray or circle casts. Point-based shapes are walked through AnySegment, whose
 * callback returns true to stop early or false to visit every segment. Transformed maps a shape by
 * a matrix and refreshes its bounds, which Overlaps relies on for its early exit. Casts return the
 * nearest hit within the maximum distance, and they measure that distance along a direction of
 * unit length.
 */
#include "engine/physics2d/detail/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics2d::detail {
namespace {

// Positive when b points counter-clockwise from a: (1,0) with (0,1) gives 1, swapped gives -1.
float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

// Calls fn(a, b) for every segment: closed loops for polygons, open chains for edges.
template <class F>
bool AnySegment(const Shape2D& s, F&& fn) {
    const bool closed = s.kind == ShapeKind::Polygon;
    for (const auto& path : s.paths) {
        const size_t n = path.size();
        if (n < 2) continue;
        // A four-point path gives four segments as a polygon, the last one from point 3 back to
        // point 0, but three as an edge chain.
        const size_t count = closed ? n : n - 1;
        for (size_t i = 0; i < count; ++i)
            if (fn(path[i], path[(i + 1) % n])) return true;
    }
    return false;
}

Vector2 ClosestOnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A zero-length segment would divide by zero below; its single point is the answer.
    if (len2 <= 0.f) return a;
    // The clamp keeps the result between the ends: for a (0,0), b (4,0) and p (6,3), t is 24/16 =
    // 1.5, cut to 1, which gives (4,0).
    const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Side of the line a-b on which c lies: 1 left, -1 right, 0 exactly on it, with no tolerance.
int Orientation(const Vector2& a, const Vector2& b, const Vector2& c) {
    const float v = Cross(b - a, c - a);
    return v > 0.f ? 1 : (v < 0.f ? -1 : 0);
}

// Tests just the segment's bounding box, so callers must first know that p is collinear with a and
// b.
bool OnSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Inclusive: touching segments intersect.
bool SegmentsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // Each segment has its ends on different sides of the other's line. The return below handles
    // collinear and touching cases that this misses.
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
           (o4 == 0 && OnSegment(c, d, b));
}

// Entry distance of a ray into a circle; 0 when the origin is inside.
std::optional<float> RayCircle(const Vector2& o, const Vector2& d, const Vector2& c, float r) {
    const Vector2 m = o - c;
    const float cc = m.SqrMagnitude() - r * r;
    if (cc <= 0.f) return 0.f;
    // Solves for the distance t at which origin + d*t meets the circle, with d of unit length. For
    // origin (0,0), d (1,0), centre (5,0) and r 2: cc is 21, b is -5, disc is 4, so t is 5 - 2 =
    // 3.
    const float b = Vector2::Dot(m, d);
    // The origin is outside and the ray heads away from the centre, so it can't enter.
    if (b > 0.f) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0.f) return std::nullopt;
    return -b - std::sqrt(disc);
}

std::optional<float> RaySegment(const Vector2& o, const Vector2& d, const Vector2& a, const Vector2& b) {
    const Vector2 e = b - a;
    const float denom = Cross(d, e);
    const Vector2 ao = a - o;
    if (denom == 0.f) {
        // Parallel: only a collinear segment is hit, at its nearer end ahead of the origin.
        if (Cross(ao, d) != 0.f) return std::nullopt;
        // Signed distances of the two ends along the ray: 2 and 5 give a hit at 2, -1 and 3
        // straddle the origin and give 0, and two negatives lie behind it.
        const float ta = Vector2::Dot(ao, d), tb = Vector2::Dot(b - o, d);
        if (ta < 0.f && tb < 0.f) return std::nullopt;
        if (ta <= 0.f || tb <= 0.f) return 0.f;
        return std::min(ta, tb);
    }
    // t is the distance along the ray and u the fraction along the segment. Both ends of u count,
    // so a ray through a corner shared by two segments can't slip between them.
    const float t = Cross(ao, e) / denom;
    const float u = Cross(ao, d) / denom;
    if (t < 0.f || u < 0.f || u > 1.f) return std::nullopt;
    return t;
}

// Picks the perpendicular on the side of `towards`: for a (0,0), b (2,0) and towards (1,-3), the
// first candidate (0,1) is flipped to (0,-1).
Vector2 SegmentNormalFacing(const Vector2& a, const Vector2& b, const Vector2& towards) {
    Vector2 n = Vector2(-(b - a).y, (b - a).x).Normalized();
    if (Vector2::Dot(towards - a, n) < 0.f) n = -n;
    return n;
}

}  // namespace

bool Shape2D::IsEmpty() const {
    if (kind == ShapeKind::Circle) return false;
    for (const auto& path : paths)
        if (path.size() >= (kind == ShapeKind::Polygon ? 3u : 2u)) return false;
    return true;
}

void Shape2D::ComputeBounds() {
    if (kind == ShapeKind::Circle) {
        bounds = {center - Vector2(radius, radius), center + Vector2(radius, radius)};
        return;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted limits let the first point set both corners. If they are still inverted after the
    // loop there were no points, and the bounds fall back to the default.
    bounds = {{inf, inf}, {-inf, -inf}};
    for (const auto& path : paths)
        for (const auto& p : path) {
            bounds.min = Vector2::Min(bounds.min, p);
            bounds.max = Vector2::Max(bounds.max, p);
        }
    if (bounds.min.x > bounds.max.x) bounds = {};
}

Shape2D Shape2D::Transformed(const Matrix4x4& m) const {
    Shape2D out;
    out.kind = kind;
    auto map = [&m](const Vector2& p) { return Vector2(m.MultiplyPoint3x4(Vector3(p, 0.f))); };
    if (kind == ShapeKind::Circle) {
        out.center = map(center);
        // The lengths of the matrix's first two columns are the x and y scales. A circle must stay
        // a circle, so the larger wins: radius 0.5 under scale (2,3) becomes 1.5.
        const float sx = Vector2(m(0, 0), m(1, 0)).Magnitude(), sy = Vector2(m(0, 1), m(1, 1)).Magnitude();
        out.radius = radius * std::max(sx, sy);
    } else {
        out.paths.reserve(paths.size());
        for (const auto& path : paths) {
            auto& q = out.paths.emplace_back();
            q.reserve(path.size());
            for (const auto& p : path) q.push_back(map(p));
        }
    }
    out.ComputeBounds();
    return out;
}

// Compares points index by index, so the same outline started from another corner counts as
// different.
bool Shape2D::NearlyEquals(const Shape2D& o, float tolerance) const {
    auto near = [tolerance](const Vector2& a, const Vector2& b) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    };
    if (kind != o.kind) return false;
    if (kind == ShapeKind::Circle) return near(center, o.center) && std::abs(radius - o.radius) <= tolerance;
    if (paths.size() != o.paths.size()) return false;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].size() != o.paths[i].size()) return false;
        for (size_t j = 0; j < paths[i].size(); ++j)
            if (!near(paths[i][j], o.paths[i][j])) return false;
    }
    return true;
}

bool Contains(const Shape2D& s, const Vector2& p) {
    switch (s.kind) {
        case ShapeKind::Circle:
            return (p - s.center).SqrMagnitude() <= s.radius * s.radius;
        case ShapeKind::Edge:
            // An edge chain encloses no area, so even a point on the line is not contained.
            return false;
        case ShapeKind::Polygon:
            break;
    }
    // Even-odd over every path, so a path inside another is a hole; on the outline counts as inside.
    bool inside = false;
    bool onOutline = false;
    AnySegment(s, [&](const Vector2& a, const Vector2& b) {
        if (Orientation(a, b, p) == 0 && OnSegment(a, b, p)) return onOutline = true;
        // Counts crossings to the right of p. The strict comparison on both ends counts a vertex
        // level with p once per pass through it, and it skips horizontal segments, whose b.y - a.y
        // would be a zero divisor below.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
        return false;
    });
    return onOutline || inside;
}

bool OverlapsCircle(const Shape2D& s, const Vector2& c, float r) {
    if (s.kind == ShapeKind::Circle) {
        const float sum = s.radius + r;
        return (c - s.center).SqrMagnitude() <= sum * sum;
    }
    // Needed for a circle deep inside the area, whose centre is farther than r from the whole
    // outline.
    if (s.kind == ShapeKind::Polygon && Contains(s, c)) return true;
    return AnySegment(
        s, [&](const Vector2& a, const Vector2& b) { return (ClosestOnSegment(c, a, b) - c).SqrMagnitude() <= r * r; });
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    if (a.kind == ShapeKind::Circle) return OverlapsCircle(b, a.center, a.radius);
    if (b.kind == ShapeKind::Circle) return OverlapsCircle(a, b.center, b.radius);
    const bool crossing = AnySegment(a, [&](const Vector2& p, const Vector2& q) {
        return AnySegment(b, [&](const Vector2& u, const Vector2& v) { return SegmentsIntersect(p, q, u, v); });
    });
    if (crossing) return true;
    // No outlines cross: one lies wholly inside the other, or they are apart.
    auto firstPoint = [](const Shape2D& s) -> const Vector2* {
        for (const auto& path : s.paths)
            if (!path.empty()) return &path[0];
        return nullptr;
    };
    // A shape sitting in the other's hole fails both tests, because the even-odd rule puts its
    // points outside.
    if (const Vector2* p = firstPoint(a); p && Contains(b, *p)) return true;
    if (const Vector2* p = firstPoint(b); p && Contains(a, *p)) return true;
    return false;
}

std::optional<CastHit> Raycast(const Shape2D& s, const Vector2& origin, const Vector2& dir, float maxDistance) {
    if (s.kind == ShapeKind::Circle) {
        const auto t = RayCircle(origin, dir, s.center, s.radius);
        if (!t || *t > maxDistance) return std::nullopt;
        const Vector2 point = origin + dir * *t;
        // With the origin already inside there is no surface crossing to take a normal from, so it
        // faces back along the ray.
        const Vector2 normal = *t == 0.f ? -dir : (point - s.center).Normalized();
        return CastHit{*t, point, normal};
    }
    if (Contains(s, origin)) return CastHit{0.f, origin, -dir};
    std::optional<CastHit> best;
    AnySegment(s, [&](const Vector2& a, const Vector2& b) {
        const auto t = RaySegment(origin, dir, a, b);
        // The strict comparison keeps the earlier segment when two are hit at the same distance,
        // as at a corner.
        if (t && *t <= maxDistance && (!best || *t < best->distance))
            best = CastHit{*t, origin + dir * *t, SegmentNormalFacing(a, b, origin)};
        return false;
    });
    return best;
}

std::optional<CastHit> CircleCast(const Shape2D& s, const Vector2& origin, float radius, const Vector2& dir,
                                  float maxDistance) {
    if (OverlapsCircle(s, origin, radius)) return CastHit{0.f, origin, -dir};
    if (s.kind == ShapeKind::Circle) {
        // Growing the target by the moving radius reduces the sweep to a ray. A circle of radius 1
        // moving from (0,0) along x towards one of radius 2 at (10,0) stops at t = 10 - 3 = 7,
        // touching at (8,0).
        const auto t = RayCircle(origin, dir, s.center, s.radius + radius);
        if (!t || *t > maxDistance) return std::nullopt;
        const Vector2 centre = origin + dir * *t;
        const Vector2 normal = (centre - s.center).Normalized();
        return CastHit{*t, s.center + normal * s.radius, normal};
    }
    // The swept circle's centre against each segment grown into a capsule.
    std::optional<CastHit> best;
    auto consider = [&](std::optional<float> t) {
        if (t && *t <= maxDistance && (!best || *t < best->distance)) best = CastHit{*t, {}, {}};
    };
    AnySegment(s, [&](const Vector2& a, const Vector2& b) {
        const std::optional<CastHit> before = best;
        // The capsule is a circle at each end plus the segment shifted by the radius to both
        // sides; the nearest of the four entries is the first touch.
        consider(RayCircle(origin, dir, a, radius));
        consider(RayCircle(origin, dir, b, radius));
        const Vector2 n = Vector2(-(b - a).y, (b - a).x).Normalized() * radius;
        consider(RaySegment(origin, dir, a + n, b + n));
        consider(RaySegment(origin, dir, a - n, b - n));
        // `consider` leaves point and normal blank, so they are filled in when this segment
        // improved the best distance. Without the check, a farther segment would overwrite them
        // with its own closest point.
        if (best && (!before || best->distance < before->distance)) {
            const Vector2 centre = origin + dir * best->distance;
            best->point = ClosestOnSegment(centre, a, b);
            best->normal = (centre - best->point).Normalized();
        }
        return false;
    });
    return best;
}

}  // namespace engine::physics2d::detail
