#pragma once
// Clamping, decimal truncation and parity.
#include <cmath>

struct NumericExtension {
    // min below min; the value up to max; max above (with min > max: min below it, max otherwise).
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) return min;
        if (!(max < value)) return value;
        return max;
    }
    // Truncated toward zero to `digits` decimals.
    static float Cut(float value, int digits) {
        const float power = std::pow(10.f, static_cast<float>(digits));
        return std::trunc(value * power) / power;
    }
    static bool IsEven(int value) { return (value & 1) == 0; }
    static bool IsOdd(int value) { return (value & 1) != 0; }
};
