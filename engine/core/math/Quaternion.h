#pragma once
// A rotation as a unit quaternion. Euler angles are in degrees and apply about z first, then x,
// then y (y-up, left-handed world); EulerAngles() answers each angle in [0, 360).
#include <iosfwd>
#include <string>

#include "engine/core/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.f, 0.f, 0.f, 1.f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;
    // Rotation by `degrees` about `axis` (need not be unit); a zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle (degrees) and unit axis of this rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The rotation that turns +z to `forward` and +y as close to `upwards` as it can; a zero forward
    // gives the identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    // The shortest rotation that turns `fromDirection` to `toDirection`.
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    static Quaternion Inverse(const Quaternion& q);

    // Spherical interpolation along the shorter arc; t clamped to [0,1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to [0,1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta (a negative step turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // This rotation at unit length; a zero quaternion gives the identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Applies `o` first, then this.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates a vector.
    Vector3 operator*(const Vector3& v) const;
    // Exact component equality; use Angle() for a tolerance.
    constexpr bool operator==(const Quaternion&) const = default;

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
