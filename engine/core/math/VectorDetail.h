#pragma once
// Internal helpers shared by the vector, quaternion and colour types: invariant "(a, b, ...)" text,
// the index check of operator[] and the vector form of the damped spring.
#include <cmath>
#include <initializer_list>
#include <string>

namespace engine::detail {

// One float with `decimals` digits, '.' as the separator whatever the locale; "NaN", "Infinity".
std::string FormatFloat(float value, int decimals = 2);
// "(1.00, 2.50)": each component with `decimals` digits, '.' as the separator whatever the locale.
std::string FormatComponents(std::initializer_list<float> components, int decimals = 2);
// Throws ArgumentOutOfRangeException("index") unless 0 <= index < count.
void CheckComponentIndex(int index, int count, const char* typeName);

// The shared bodies of the vector operations, written once over the vector type.
template <class V>
V NormalizedVector(const V& v) {
    const float mag = std::sqrt(v.SqrMagnitude());
    return mag > V::kEpsilon ? v / mag : V::Zero();
}

template <class V>
V MoveTowardsVector(const V& current, const V& target, float maxDistanceDelta) {
    const V delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    if (sqrDist == 0.f || (maxDistanceDelta >= 0.f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

template <class V>
V ClampMagnitudeVector(const V& v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return NormalizedVector(v) * maxLength;
    return v;
}

template <class V>
V ProjectVector(const V& v, const V& onNormal) {
    const float sqrMag = onNormal.SqrMagnitude();
    // Zero for a zero (or denormal) normal: never divide by it.
    if (!(sqrMag > 0.f)) return V::Zero();
    return onNormal * (V::Dot(v, onNormal) / sqrMag);
}

template <class V>
float AngleDegrees(const V& from, const V& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.f;
    float cosine = V::Dot(from, to) / denominator;
    cosine = cosine < -1.f ? -1.f : (cosine > 1.f ? 1.f : cosine);
    return std::acos(cosine) * (180.f / 3.14159265358979323846f);
}

// Critically damped spring on a whole vector: the speed limit applies to the length of the change,
// and the result never passes the target.
template <class V>
V SmoothDampVector(const V& current, V target, V& currentVelocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    V output = target + (change + temp) * exp;
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.f) {
        output = originalTarget;
        currentVelocity = V::Zero();
    }
    return output;
}

}  // namespace engine::detail
