#pragma once
// A 4x4 transform matrix, column-major (m[col * 4 + row]), acting on column vectors: M * p.
// Projections follow the usual GPU convention (view space looks down -z, clip depth in [-1, 1]).
#include <iosfwd>
#include <string>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        return {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};
    }

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // A view-style matrix placing an object at `from` looking at `to`.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    constexpr bool operator==(const Matrix4x4&) const = default;

    // The inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    float Determinant() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const { return *this == Identity(); }

    // A full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // An affine transform of a point (ignores the bottom row).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;

    // Columns and rows by index 0..3; other indices throw ArgumentOutOfRangeException.
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation part of a TRS matrix (scale removed).
    Quaternion GetRotation() const;
    // The per-axis scale of a TRS matrix (positive).
    Vector3 GetLossyScale() const;

    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& matrix);

}  // namespace engine
