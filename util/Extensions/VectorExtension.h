/*
 * Small vector operations that return a new value and leave their arguments untouched. The
 * overloads let 2D and 3D vectors be mixed, and in Add and Sub the first argument decides the type
 * of the result. The longer Translate forms do the arithmetic and the vector-offset forms forward
 * to them.
 */
#pragma once
// Copies of 2D and 3D vectors with one part changed, moved, flipped, compared or clamped.
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

struct VectorExtension {
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    // Drops z, so going to 2D and back through ToVector3 leaves z at 0.
    static Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }
    static Vector3 ToVector3(const Vector2& v) { return {v.x, v.y, 0.f}; }

    // The vector is taken by value, so the assignment changes only the local copy; the comma
    // operator then yields that copy as the result.
    static Vector3 SetX(Vector3 v, float x) { return v.x = x, v; }
    static Vector3 SetY(Vector3 v, float y) { return v.y = y, v; }
    static Vector3 SetZ(Vector3 v, float z) { return v.z = z, v; }
    static Vector2 SetX(Vector2 v, float x) { return v.x = x, v; }
    static Vector2 SetY(Vector2 v, float y) { return v.y = y, v; }

    // x and y combined, z kept.
    static Vector3 Add(const Vector3& a, const Vector2& b) { return {a.x + b.x, a.y + b.y, a.z}; }
    static Vector3 Sub(const Vector3& a, const Vector2& b) { return {a.x - b.x, a.y - b.y, a.z}; }
    // The z of the 3D operand is ignored.
    static Vector2 Add(const Vector2& a, const Vector3& b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2 Sub(const Vector2& a, const Vector3& b) { return {a.x - b.x, a.y - b.y}; }

    static Vector3 Translate(const Vector3& v, float dx, float dy, float dz) { return {v.x + dx, v.y + dy, v.z + dz}; }
    static Vector3 Translate(const Vector3& v, const Vector3& d) { return Translate(v, d.x, d.y, d.z); }
    // Passing 0 as the z offset keeps the z of v, unlike the overload that takes a 2D vector and
    // three numbers, where z is set outright.
    static Vector3 Translate(const Vector3& v, const Vector2& d) { return Translate(v, d.x, d.y, 0.f); }
    static Vector2 Translate(const Vector2& v, float dx, float dy) { return {v.x + dx, v.y + dy}; }
    static Vector2 Translate(const Vector2& v, const Vector2& d) { return Translate(v, d.x, d.y); }
    // A 3D vector whose z is dz itself.
    static Vector3 Translate(const Vector2& v, float dx, float dy, float dz) { return {v.x + dx, v.y + dy, dz}; }

    // Negates the one component, which mirrors the vector about zero on that axis.
    static Vector3 FlipX(Vector3 v) { return v.x = -v.x, v; }
    static Vector3 FlipY(Vector3 v) { return v.y = -v.y, v; }
    static Vector3 FlipZ(Vector3 v) { return v.z = -v.z, v; }
    static Vector2 FlipX(Vector2 v) { return v.x = -v.x, v; }
    static Vector2 FlipY(Vector2 v) { return v.y = -v.y, v; }

    // Every component differs by strictly less than epsilon.
    static bool CompareTo(const Vector3& a, const Vector3& b, float epsilon);
    static bool CompareTo(const Vector2& a, const Vector2& b, float epsilon);

    // Every component clamped to [a, b].
    static Vector2 Clamp(const Vector2& v, float a, float b);
    // The same two bounds apply to x, y and z alike.
    static Vector3 Clamp(const Vector3& v, float a, float b);
};
