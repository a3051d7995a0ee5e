#pragma once
// The arithmetic a value tween needs of its type: interpolation (unclamped, so Back and
// Elastic may overshoot), sums and differences for relative and incremental tweens.
#include <cmath>

#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine::tween {

template <class T>
struct TweenValue;

// Floats, vectors and colours: plain linear arithmetic.
template <class T>
struct LinearTweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Times(const T& a, int n) { return a * static_cast<float>(n); }
};

template <>
struct TweenValue<float> : LinearTweenValue<float> {};
template <>
struct TweenValue<Vector2> : LinearTweenValue<Vector2> {};
template <>
struct TweenValue<Vector3> : LinearTweenValue<Vector3> {};
template <>
struct TweenValue<Vector4> : LinearTweenValue<Vector4> {};

// Integers round the interpolated value half away from zero (counters land on whole numbers).
template <>
struct TweenValue<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Times(int a, int n) { return a * n; }
};

template <>
struct TweenValue<Color> : LinearTweenValue<Color> {};

// Rotations: spherical interpolation; "relative" and "incremental" compose rotations.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(b) * a; }
    static Quaternion Times(const Quaternion& a, int n) {
        Quaternion r = Quaternion::Identity();
        for (int i = 0; i < n && i < 64; ++i) r = r * a;
        return r;
    }
};

}  // namespace engine::tween
