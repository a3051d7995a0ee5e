/*
 * Makes rotations from Euler angles, an axis and angle, or directions, blends between them, and
 * turns them back into angles. Directions go through an orthonormal basis, or through the shortest
 * arc when no such basis can be formed. A quaternion and its negation mean the same rotation, so
 * the angle and blending code takes an absolute value or flips a sign to stay on the shorter way.
 * Normalized() backs many of these paths and answers the identity when the length cannot be
 * divided by.
 */
#include "engine/core/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

namespace {

// Quaternions this close in direction count as the same rotation for Angle().
constexpr float kSameRotationDot = 1.f - 1e-6f;

// Builds a quaternion from an orthonormal basis given as the rotated x, y and z axes (in double for
// the Euler round trips).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // The basis vectors are the columns of the rotation matrix, so m21 is the z component of the
    // up axis.
    const double m00 = right.x, m01 = up.x, m02 = forward.x;
    const double m10 = right.y, m11 = up.y, m12 = forward.y;
    const double m20 = right.z, m21 = up.z, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // In each branch s is four times the component being recovered, and the others are divided by
    // it. Testing the trace first and then the largest diagonal entry keeps s well away from zero.
    // The identity has trace 3, so s is 4 and qw is 1; a half turn about x has trace -1 and takes
    // the second branch, where s is 4 and qx is 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw))
        .Normalized();
}

// An angle in degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360 as a
    // float; this keeps the upper end excluded.
    if (result >= 360.f) result = 0.f;
    return result;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Dividing pi by 360 converts to radians and halves in one step, since a quaternion stores
    // half the angle: 90 becomes pi / 4.
    const double hx = static_cast<double>(xDegrees) * (3.14159265358979323846 / 360.0);
    const double hy = static_cast<double>(yDegrees) * (3.14159265358979323846 / 360.0);
    const double hz = static_cast<double>(zDegrees) * (3.14159265358979323846 / 360.0);
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz: z is applied first, then x, then y.
    return Quaternion(static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
                      static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz));
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The rotation matrix R = Ry * Rx * Rz gives m12 = -sin(x).
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the value slightly past 1, where asin would give NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    double ex, ey, ez;
    // Both atan2 calls below have cos(x) as a common factor in their arguments. It cancels while x
    // is away from 90 degrees, but near there both arguments shrink to rounding noise.
    if (std::fabs(sinX) < 0.9999995) {
        ex = std::asin(sinX);
        const double m02 = 2.0 * (qx * qz + qw * qy);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double m10 = 2.0 * (qx * qy + qw * qz);
        const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only y ± z is defined; put it all in y.
        ex = sinX > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        // With z fixed at 0, the first matrix column is (cos y, 0, -sin y), so y can be read from
        // it alone.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m20 = 2.0 * (qx * qz - qw * qy);
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ex * toDeg), WrapDegrees(ey * toDeg), WrapDegrees(ez * toDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    // Without this, a zero axis would leave only the cosine in w, which is not a unit quaternion.
    if (unit == Vector3::Zero()) return Identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    // Flipping to w >= 0 keeps the rotation but limits the angle to 180: 270 degrees about +y is
    // reported as 90 about -y.
    if (q.w < 0.f) q = {-q.x, -q.y, -q.z, -q.w};
    const float s = std::sqrt(Mathf::Max(0.f, 1.f - q.w * q.w));
    degrees = 2.f * std::acos(Mathf::Clamp(q.w, -1.f, 1.f)) * Mathf::Rad2Deg;
    // s is the sine of half the angle. Near zero the axis is undefined, so +x stands in rather
    // than a division by almost nothing.
    axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::Right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    // The operand order fixes the handedness: +y crossed with +z gives +x. Swapping them would
    // mirror the basis.
    Vector3 right = Vector3::Cross(upwards, f);
    if (right.SqrMagnitude() < 1e-12f) {
        // Up is parallel to forward (or zero): turn the shortest way from +z instead.
        return FromToRotation(Vector3::Forward(), f);
    }
    right = right.Normalized();
    // Upwards need not be perpendicular to forward, so up is rebuilt. f and right are
    // perpendicular unit vectors, so it needs no normalising.
    const Vector3 up = Vector3::Cross(f, right);
    return FromBasis(right, up, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = fromDirection.Normalized();
    const Vector3 to = toDirection.Normalized();
    if (from == Vector3::Zero() || to == Vector3::Zero()) return Identity();
    const float dot = Vector3::Dot(from, to);
    // Here both the cross product and 1 + dot approach zero, leaving nothing reliable to normalise
    // below.
    if (dot < -0.999999f) {
        // Opposite directions: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        // When from lies along x the first cross product vanishes, so y is tried instead.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), from);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.f};
    }
    const Vector3 c = Vector3::Cross(from, to);
    // Uses half-angle identities in place of trigonometry. From +z to +x the cross product is (0,
    // 1, 0) and dot is 0, so (0, 1, 0, 1) normalises to 90 degrees about y.
    return Quaternion(c.x, c.y, c.z, 1.f + dot).Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrNorm = Dot(q, q);
    // Written as a negated test so that NaN also takes this exit. Dividing by the squared length
    // makes this a true inverse for non-unit input too.
    if (!(sqrNorm > 0.f)) return Identity();
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal inputs sinAngle approaches zero and the weights below lose precision, while
    // a straight blend is almost identical.
    if (cosine > 0.9995f) return LerpUnclamped(a, end, t);
    const float angle = std::acos(Mathf::Clamp(cosine, -1.f, 1.f));
    const float sinAngle = std::sin(angle);
    const float wa = std::sin((1.f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb)
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Folds the sign into b's weight to take the shorter arc. Unlike the spherical form, the turning
// speed is not even over t.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.f ? -1.f : 1.f;
    const float wa = 1.f - t;
    const float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below. The cap of 1 stops the turn at the target: 90 degrees apart
    // with a step of 30 gives t = 1/3.
    if (angle == 0.f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.f);
    // Near 1, acos magnifies rounding errors into visible angles. The threshold makes rotations
    // closer than about 0.16 degrees report 0, at which point RotateTowards() lands on its target.
    return dot > kSameRotationDot ? 0.f : std::acos(dot) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    if (!(mag > Mathf::Epsilon) || !std::isfinite(mag)) return Identity();
    return {x / mag, y / mag, z / mag, w / mag};
}

// The product q * v * inverse(q) reduced to two cross products. The short form holds only for a
// unit quaternion.
Vector3 Quaternion::operator*(const Vector3& v) const {
    const Vector3 u(x, y, z);
    const Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

std::string Quaternion::ToString() const {
    return detail::FormatComponents({x, y, z, w}, 5);
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << detail::FormatComponents({q.x, q.y, q.z, q.w}, 5);
}

}  // namespace engine
