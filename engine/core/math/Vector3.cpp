/*
 * Gives the 3D vector its lengths, angles, interpolation, projection and text. Simple operations
 * forward to the shared templates in VectorDetail.h. SlerpUnclamped and RotateTowards split their
 * inputs into direction and length, turn the direction with RotateAbout and scale it back, with
 * AnyPerpendicular supplying an axis when the cross product cannot.
 */
#include "engine/core/math/Vector3.h"

#include <cmath>
#include <ostream>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/VectorDetail.h"

namespace engine {

float& Vector3::operator[](int index) {
    detail::CheckComponentIndex(index, 3, "Vector3");
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::operator[](int index) const {
    detail::CheckComponentIndex(index, 3, "Vector3");
    return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    return detail::NormalizedVector(*this);
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

namespace {

// Rodrigues' rotation of v about the unit axis by the given radians.
Vector3 RotateAbout(const Vector3& v, const Vector3& unitAxis, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The axis must have unit length or the result is distorted. A quarter turn about Up() takes
    // Forward() to Right().
    return v * c + Vector3::Cross(unitAxis, v) * s + unitAxis * (Vector3::Dot(unitAxis, v) * (1.f - c));
}

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    // The helper must not be nearly parallel to v, or the cross product vanishes. A unit v with
    // |x| of 0.9 or more has |y| of at most about 0.44, so Up() is far enough away.
    const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, other).Normalized();
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lenA = a.Magnitude();
    const float lenB = b.Magnitude();
    // A vector of almost no length has no direction to turn, so the blend is a straight line.
    if (lenA <= kEpsilon || lenB <= kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lenA;
    const Vector3 dirB = b / lenB;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.f, 1.f);
    const float angle = std::acos(cosine);
    if (angle < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 axis = Cross(dirA, dirB);
    // Opposite directions have a zero cross product and every perpendicular axis gives a valid
    // half turn, so one is picked.
    axis = axis.SqrMagnitude() > 1e-12f ? axis.Normalized() : AnyPerpendicular(dirA);
    const float length = lenA + (lenB - lenA) * t;
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 this gives a vector 3 long, 45 degrees between the
    // two.
    return RotateAbout(dirA, axis, angle * t) * length;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return detail::AngleDegrees(from, to);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the sign of the dot product is used, so axis need not be normalised. From Forward() to
    // Right() about Up() is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return detail::MoveTowardsVector(current, target, maxDistanceDelta);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lenCurrent = current.Magnitude();
    const float lenTarget = target.Magnitude();
    if (lenCurrent <= kEpsilon || lenTarget <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dirCurrent = current / lenCurrent;
    const Vector3 dirTarget = target / lenTarget;
    const float angle = std::acos(Mathf::Clamp(Dot(dirCurrent, dirTarget), -1.f, 1.f));
    const float length = Mathf::MoveTowards(lenCurrent, lenTarget, maxMagnitudeDelta);
    // When the remaining angle is within reach, the target direction is taken exactly instead of
    // overshooting; the length is still limited by its own step.
    if (angle <= maxRadiansDelta || angle < 1e-6f) return dirTarget * length;
    Vector3 axis = Cross(dirCurrent, dirTarget);
    axis = axis.SqrMagnitude() > 1e-12f ? axis.Normalized() : AnyPerpendicular(dirCurrent);
    return RotateAbout(dirCurrent, axis, maxRadiansDelta) * length;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    return detail::ClampMagnitudeVector(v, maxLength);
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    return detail::ProjectVector(v, onNormal);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // With a zero normal Project returns zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Doubles the part along normal, which is right only for a unit normal.
    return direction - normal * (2.f * Dot(normal, direction));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

std::string Vector3::ToString() const {
    return detail::FormatComponents({x, y, z});
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << detail::FormatComponents({v.x, v.y, v.z}, 4);
}

}  // namespace engine
