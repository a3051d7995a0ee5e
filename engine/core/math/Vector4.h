/*
 * Holds the small operations inline and constexpr, and leaves those that need square roots, checks
 * or text to the source file. The compound operators are built on the plain ones, and the names
 * SqrMagnitude, Dot, Zero and kEpsilon are what the shared vector templates call, so they must
 * stay available.
 */
#pragma once
// A 4D vector in single precision (homogeneous points, shader parameters). `==` is exact.
#include <iosfwd>
#include <string>

#include "engine/core/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    // Normalized() returns zero for a magnitude at or below this; the shared template reads it as
    // V::kEpsilon.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w becomes 0, so a homogeneous point needs its w of 1 passed explicitly.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.f) {}
    explicit constexpr Vector4(const Vector3& v, float w = 0.f) : x(v.x), y(v.y), z(v.z), w(w) {}
    explicit constexpr Vector4(const Vector2& v, float z = 0.f, float w = 0.f) : x(v.x), y(v.y), z(z), w(w) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Vector4 One() { return {1.f, 1.f, 1.f, 1.f}; }

    // Component access by index 0..3; other indices throw ArgumentOutOfRangeException.
    float& operator[](int index);
    float operator[](int index) const;

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // The unit vector in this direction; a (near) zero vector stays zero.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // A zero s does not throw; the components become infinities or NaN.
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Compares as floats do: 0 equals -0, and a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vector4&) const = default;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 10 at t = 1.5 a component
    // reaches 15. Rounding can leave t = 1 slightly off b.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // When either component is NaN the comparison is false and the one from b is taken; Max
        // does the same.
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    // Returns target itself once it is within maxDistanceDelta, so repeated steps arrive exactly.
    // A negative delta moves away from it.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    // The part of v along onNormal, which need not be a unit vector; a zero onNormal gives zero.
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);

    // "(x.xx, y.yy, z.zz, w.ww)" with two decimals, invariant.
    std::string ToString() const;
};

constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
