/*
 * Builds world-space boxes and spheres from a matrix and local measures, and runs the exact
 * containment, closest-point, overlap and cast tests on them. The two builders call BoundsOf last,
 * since it reads the finished centre, axes and sizes. Box tests work by projecting onto the box's
 * axes, which they treat as unit length and perpendicular. Casts need a unit direction, because
 * they return the distance along it, and they report nothing when they start inside or touching
 * the shape.
 */
#include "engine/physics3d/detail/Shape3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics3d::detail {
namespace {

void BoundsOf(Shape3D& s) {
    Vector3 e;
    if (s.kind == ShapeKind3D::Sphere) {
        e = Vector3(s.radius, s.radius, s.radius);
    } else {
        // The extent along world axis j sums what each box axis reaches there: half sizes 2 and 1
        // turned 45 degrees in the xy plane reach 0.707 * 2 + 0.707 * 1 = 2.12 along x.
        for (int j = 0; j < 3; ++j)
            e[j] = std::abs(s.axis[0][j]) * s.half.x + std::abs(s.axis[1][j]) * s.half.y +
                   std::abs(s.axis[2][j]) * s.half.z;
    }
    s.bounds = {s.center - e, s.center + e};
}

// A column's length is the scale the matrix gives to that local axis.
float ColumnLength(const Matrix4x4& m, int col) {
    return Vector3(m(0, col), m(1, col), m(2, col)).Magnitude();
}

// Solves for the nearer crossing of a unit ray with the sphere. Aimed at a centre 5 away with r =
// 1: b = -5, cc = 24, disc = 1, so the hit is at 5 - 1 = 4.
std::optional<float> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    const Vector3 m = o - c;
    const float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0.f) return std::nullopt;  // starts inside
    const float b = Vector3::Dot(m, d);
    // Outside and heading away from the centre, so both crossings would lie behind the origin.
    if (b > 0.f) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0.f) return std::nullopt;
    return -b - std::sqrt(disc);
}

}  // namespace

Shape3D Shape3D::Box(const Matrix4x4& m, const Vector3& localCenter, const Vector3& size) {
    Shape3D s;
    s.kind = ShapeKind3D::Box;
    s.center = m.MultiplyPoint3x4(localCenter);
    for (int i = 0; i < 3; ++i) {
        const Vector3 col(m(0, i), m(1, i), m(2, i));
        const float len = col.Magnitude();
        // A column of zero length keeps the axis the shape started with instead of dividing by
        // zero, and its half size becomes 0.
        if (len > 0.f) s.axis[i] = col / len;
        // The scale goes into the half size, as the axis is unit length: size 4 under scale 3
        // gives 4 * 0.5 * 3 = 6.
        s.half[i] = std::abs(size[i]) * 0.5f * len;
    }
    BoundsOf(s);
    return s;
}

Shape3D Shape3D::Sphere(const Matrix4x4& m, const Vector3& localCenter, float radius) {
    Shape3D s;
    s.kind = ShapeKind3D::Sphere;
    s.center = m.MultiplyPoint3x4(localCenter);
    // Taking the largest scale keeps the shape a sphere when scales differ: radius 0.5 under
    // scales 1, 2 and 3 gives 1.5.
    s.radius = std::abs(radius) * std::max({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)});
    BoundsOf(s);
    return s;
}

// t is an absolute tolerance for each component, used for the unit axes as well as for lengths.
// Bounds are not compared because they follow from the other fields.
bool Shape3D::NearlyEquals(const Shape3D& o, float t) const {
    auto near = [t](const Vector3& a, const Vector3& b) {
        return std::abs(a.x - b.x) <= t && std::abs(a.y - b.y) <= t && std::abs(a.z - b.z) <= t;
    };
    if (kind != o.kind || !near(center, o.center)) return false;
    if (kind == ShapeKind3D::Sphere) return std::abs(radius - o.radius) <= t;
    return near(half, o.half) && near(axis[0], o.axis[0]) && near(axis[1], o.axis[1]) && near(axis[2], o.axis[2]);
}

bool Contains(const Shape3D& s, const Vector3& p) {
    if (s.kind == ShapeKind3D::Sphere) return (p - s.center).SqrMagnitude() <= s.radius * s.radius;
    const Vector3 d = p - s.center;
    // Only a strict excess fails, so points on a face count as inside.
    for (int i = 0; i < 3; ++i)
        if (std::abs(Vector3::Dot(d, s.axis[i])) > s.half[i]) return false;
    return true;
}

Vector3 ClosestPoint(const Shape3D& s, const Vector3& p) {
    if (s.kind == ShapeKind3D::Sphere) {
        const Vector3 d = p - s.center;
        const float len = d.Magnitude();
        // An inside point returns itself. With a radius of 0 or more this also catches a len of 0,
        // so the division is not reached.
        return len <= s.radius ? p : s.center + d * (s.radius / len);
    }
    const Vector3 d = p - s.center;
    Vector3 q = s.center;
    // Clamps each local coordinate to the box: with half sizes of 1, local (3, 0.5, -2) becomes
    // (1, 0.5, -1). Coordinates already in range stay, so an inside point maps to itself, up to
    // rounding.
    for (int i = 0; i < 3; ++i) q += s.axis[i] * std::clamp(Vector3::Dot(d, s.axis[i]), -s.half[i], s.half[i]);
    return q;
}

bool OverlapsSphere(const Shape3D& s, const Vector3& c, float r) {
    if (s.kind == ShapeKind3D::Sphere) {
        const float sum = s.radius + r;
        return (c - s.center).SqrMagnitude() <= sum * sum;
    }
    return (ClosestPoint(s, c) - c).SqrMagnitude() <= r * r;
}

bool Overlaps(const Shape3D& a, const Shape3D& b) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    if (a.kind == ShapeKind3D::Sphere) return OverlapsSphere(b, a.center, a.radius);
    if (b.kind == ShapeKind3D::Sphere) return OverlapsSphere(a, b.center, b.radius);
    // Separating axes of two oriented boxes: 3 + 3 face normals and 9 edge cross products. Plain
    // arrays: this runs for every candidate trigger pair of every step.
    const Vector3 t = b.center - a.center;
    const float ha[3] = {a.half.x, a.half.y, a.half.z}, hb[3] = {b.half.x, b.half.y, b.half.z};
    // Axes are compared index by index, so boxes turned 90 degrees apart take the longer path
    // below. When they match, the edge cross products would be zero or repeat the face normals.
    if (a.axis[0] == b.axis[0] && a.axis[1] == b.axis[1] && a.axis[2] == b.axis[2]) {
        // Boxes turned alike (the usual case): their shared face normals decide alone.
        for (int i = 0; i < 3; ++i)
            if (std::abs(Vector3::Dot(t, a.axis[i])) > ha[i] + hb[i]) return false;
        return true;
    }
    float dots[3][3];  // a's axis i against b's axis j
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) dots[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
    auto separated = [&](const Vector3& axis) {
        // Nearly parallel edges give a cross product too short to serve as a direction, so the
        // other axes decide. Longer ones need no normalising, since both sides of the final
        // comparison scale with the length.
        if (axis.SqrMagnitude() < 1e-10f) return false;
        float ra = 0.f, rb = 0.f;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::abs(Vector3::Dot(a.axis[i], axis));
            rb += hb[i] * std::abs(Vector3::Dot(b.axis[i], axis));
        }
        return std::abs(Vector3::Dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i) {
        // Face normals of a, then of b, from the dot table.
        float rb = 0.f;
        for (int j = 0; j < 3; ++j) rb += hb[j] * std::abs(dots[i][j]);
        if (std::abs(Vector3::Dot(t, a.axis[i])) > ha[i] + rb) return false;
        float ra = 0.f;
        for (int j = 0; j < 3; ++j) ra += ha[j] * std::abs(dots[j][i]);
        if (std::abs(Vector3::Dot(t, b.axis[i])) > ra + hb[i]) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    // No axis separates the boxes. Touching counts as overlap, because each test above needs a
    // strict gap.
    return true;
}

std::optional<CastHit3D> Raycast(const Shape3D& s, const Vector3& origin, const Vector3& dir, float maxDistance) {
    if (s.kind == ShapeKind3D::Sphere) {
        const auto t = RaySphere(origin, dir, s.center, s.radius);
        if (!t || *t > maxDistance) return std::nullopt;
        const Vector3 p = origin + dir * *t;
        return CastHit3D{*t, p, (p - s.center).Normalized()};
    }
    if (Contains(s, origin)) return std::nullopt;
    // Slabs in the box's own axes; the origin is outside, so the entry is ahead or there is none.
    const Vector3 d = origin - s.center;
    // tmin becomes the latest entry and tmax the earliest exit over the three slabs.
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    Vector3 normal;
    for (int i = 0; i < 3; ++i) {
        const float o = Vector3::Dot(d, s.axis[i]);
        const float v = Vector3::Dot(dir, s.axis[i]);
        // The ray runs parallel to these two faces: outside them it cannot hit, and between them
        // this slab sets no limit.
        if (std::abs(v) < 1e-12f) {
            if (std::abs(o) > s.half[i]) return std::nullopt;
            continue;
        }
        // The sign of v picks the near face for t1 and the far one for t2. With half size 1, o =
        // -5 and v = 1, entry is at 4 and exit at 6.
        const float t1 = ((v > 0.f ? -s.half[i] : s.half[i]) - o) / v;
        const float t2 = ((v > 0.f ? s.half[i] : -s.half[i]) - o) / v;
        if (t1 > tmin) {
            tmin = t1;
            // The slab entered last is the face that is hit; its normal points against the ray.
            normal = s.axis[i] * (v > 0.f ? -1.f : 1.f);
        }
        tmax = std::min(tmax, t2);
    }
    if (tmin > tmax || tmin < 0.f || tmin > maxDistance) return std::nullopt;
    return CastHit3D{tmin, origin + dir * tmin, normal};
}

std::optional<CastHit3D> SphereCast(const Shape3D& s, const Vector3& origin, float radius, const Vector3& dir,
                                    float maxDistance) {
    // Without this check, a sphere that starts in contact would be reported below as a hit at
    // distance 0.
    if (OverlapsSphere(s, origin, radius)) return std::nullopt;
    if (s.kind == ShapeKind3D::Sphere) {
        // Growing the target by the moving radius turns the sweep into a ray test: radii 1 and 0.5
        // become a ray against 1.5. The reported point is still on the target's own surface.
        const auto t = RaySphere(origin, dir, s.center, s.radius + radius);
        if (!t || *t > maxDistance) return std::nullopt;
        const Vector3 n = (origin + dir * *t - s.center).Normalized();
        return CastHit3D{*t, s.center + n * s.radius, n};
    }
    // Sphere tracing: the distance to a box never overestimates how far the sphere may move.
    float t = 0.f;
    // Ends as a miss after 96 steps or once t passes maxDistance.
    for (int i = 0; i < 96 && t <= maxDistance; ++i) {
        const Vector3 c = origin + dir * t;
        const Vector3 q = ClosestPoint(s, c);
        const float gap = (q - c).Magnitude() - radius;
        // Touching, or closer than the float grid at this distance can step (far casts stall there).
        if (gap <= 1e-5f || t + gap == t) return CastHit3D{t, q, (c - q).Normalized()};
        // No part of the box is nearer than gap, so a move of that length cannot skip past it.
        // Head-on to a face 10 away with radius 1, the first move is 9 and the next gap is 0.
        t += gap;
    }
    return std::nullopt;
}

}  // namespace engine::physics3d::detail
