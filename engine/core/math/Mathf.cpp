/*
 * Implements the scalar helpers that need more than one expression: easing, wrapping, angles and
 * saturating conversion to int. The angle functions build on DeltaAngle, which itself wraps
 * through Repeat. The three float-to-int roundings end in ToIntSaturated.
 */
#include "engine/core/math/Mathf.h"

namespace engine {

bool Mathf::Approximately(float a, float b) {
    // Near 1000 the tolerance is about 0.001; close to 0 the relative part vanishes and the
    // denormal term takes over.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so the last step neither overshoots nor leaves a rounding
    // remainder.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta to go the short way round: 350 towards 10 by 15 gives 365, not
    // wrapped.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Moved to match the clamped gap, which is why the original is kept for the overshoot test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTarget - current > 0.f) == (output > originalTarget)) {
        output = originalTarget;
        // Arriving leaves velocity 0, so the next call starts from rest.
        currentVelocity = deltaTime > 0.f ? (output - originalTarget) / deltaTime : 0.f;
    }
    return output;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flat at both ends: 0.25 eases to 0.15625.
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.f) return 0.f;
    // Floor wraps negatives upwards, so -30 over 360 gives 330. Rounding can still produce
    // `length` itself.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 3, t = 4 comes back as 2.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    // From 10 to 350 the wrapped 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Round(float f) {
    // nearbyint honours the default rounding mode: to nearest, ties to even.
    return std::nearbyint(f);
}

int Mathf::ToIntSaturated(float wholeValue) {
    // NaN would fail both range tests and reach the cast, which is undefined for it.
    if (std::isnan(wholeValue)) return 0;
    // 2^31 is exactly representable; anything at or past it saturates.
    if (wholeValue >= 2147483648.f) return std::numeric_limits<int>::max();
    if (wholeValue <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(wholeValue);
}

int Mathf::RoundToInt(float f) {
    return ToIntSaturated(std::nearbyint(f));
}

int Mathf::FloorToInt(float f) {
    return ToIntSaturated(std::floor(f));
}

int Mathf::CeilToInt(float f) {
    return ToIntSaturated(std::ceil(f));
}

float Mathf::Factorial(int n) {
    float result = 1.f;
    // Stops once the product overflows, so a huge n does not keep looping.
    for (int i = 2; i <= n && result != Infinity; ++i) result *= static_cast<float>(i);
    return result;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting 1 lets exact powers map to themselves: 8 becomes 7, then 8 again. For 10, the
    // shifts fill 1001 to 1111 and adding 1 gives 16.
    unsigned v = static_cast<unsigned>(value - 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

}  // namespace engine
