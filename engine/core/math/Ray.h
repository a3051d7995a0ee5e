#pragma once
// Half-lines for casts: an origin and a unit direction (normalised on construction; a zero
// direction stays zero).
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    constexpr bool operator==(const Ray&) const = default;
};

struct Ray2D {
    Vector2 origin;
    Vector2 direction = Vector2::Right();

    constexpr Ray2D() = default;
    Ray2D(const Vector2& origin, const Vector2& direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
    constexpr bool operator==(const Ray2D&) const = default;
};

}  // namespace engine
