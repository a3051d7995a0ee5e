/*
 * Gives the 2D vector its lengths, angles, motion and text. Most operations forward to the
 * templates in VectorDetail.h that the other vector types share, so a change there reaches them
 * all.
 */
#include "engine/core/math/Vector2.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

float& Vector2::operator[](int index) {
    detail::CheckComponentIndex(index, 2, "Vector2");
    // After the check the index can only be 0 or 1.
    return index == 0 ? x : y;
}

float Vector2::operator[](int index) const {
    detail::CheckComponentIndex(index, 2, "Vector2");
    return index == 0 ? x : y;
}

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    return detail::NormalizedVector(*this);
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return detail::AngleDegrees(from, to);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The z part of the 3D cross product: from (1, 0) to (0, 1) it is 1, giving +90 degrees.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return detail::MoveTowardsVector(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    return detail::ClampMagnitudeVector(v, maxLength);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    // Needs a unit normal: (1, -1) against (0, 1) has dot product -1 and becomes (1, 1).
    return direction - normal * (2.f * Dot(normal, direction));
}

// currentVelocity is read and rewritten by each call, so the caller keeps one per damped value
// between calls.
Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

std::string Vector2::ToString() const {
    return detail::FormatComponents({x, y});
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << detail::FormatComponents({v.x, v.y}, 4);
}

}  // namespace engine
