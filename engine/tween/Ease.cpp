/*
 * Maps a progress t, normally 0 to 1, to an eased value through one switch. The formulas start at
 * 0 and end at 1, except a flash with an even count, which ends at 0; back and elastic curves
 * leave that range on the way. The spec overload handles custom curves and hands the rest to the
 * switch. Text names and registry names are separate lists, so a new ease needs an entry in both
 * as well as a case.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/anim/AnimationCurve.h"

namespace engine::tween {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    // Four parabolas of equal steepness that meet at 1, since n = d * d. Each later arc is
    // narrower and its low point sits higher: 0.75, 0.9375, 0.984375. t = 0.5 falls in the second:
    // shifted to -0.0455, it gives 0.0156 + 0.75 = 0.7656.
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic: amplitude a (below 1 counts as 1), period p.
float ElasticShift(float a, float p) {
    // The phase shift that makes the sine -1 / a at the wave's strongest point, so the amplitude
    // cancels and the curve meets its end value. With p = 0.3, a = 1 gives 0.075 and a = 2 gives
    // 0.025.
    return a <= 1.f ? p / 4.f : p / (2.f * Pi) * std::asin(1.f / a);
}

float InElastic(float t, float a, float p) {
    // The ends are returned exactly: the envelope is still 2^-10 at t = 0, so the formula alone
    // could start slightly off 0.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = ElasticShift(a, p);
    a = std::max(a, 1.f);
    return -(a * std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.f - s) * (2.f * Pi) / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = ElasticShift(a, p);
    a = std::max(a, 1.f);
    return a * std::exp2(-10.f * t) * std::sin((t - s) * (2.f * Pi) / p) + 1.f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = ElasticShift(a, p);
    a = std::max(a, 1.f);
    // u runs from -1 to 1 and the envelope peaks at 0. There a * wave is -1, so both halves give
    // 0.5 and join without a jump.
    const float u = 2.f * t - 1.f;
    const float wave = std::sin((u - s) * (2.f * Pi) / p);
    if (u < 0.f) return -0.5f * a * std::exp2(10.f * u) * wave;
    return 0.5f * a * std::exp2(-10.f * u) * wave + 1.f;
}

// Rises and falls linearly `count` times; an odd count ends at 1.
float Flash(float t, float parameter) {
    // Parameters under 1, including an unset 0, pick the default; others are rounded, so 2.5 gives
    // 3 flashes.
    const int count = parameter >= 1.f ? static_cast<int>(std::lround(parameter)) : DefaultFlashes;
    if (t >= 1.f) return count % 2 == 1 ? 1.f : 0.f;
    if (t <= 0.f) return 0.f;
    // Even steps rise and odd steps fall. With count 3, t = 0.6 gives x = 1.8: step 1, u = 0.8,
    // result 0.2.
    const float x = t * static_cast<float>(count);
    const int step = static_cast<int>(x);
    const float u = x - static_cast<float>(step);
    return step % 2 == 0 ? u : 1.f - u;
}

float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.f - Pow(1.f - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the first half reach 0.5 at t = 0.5. For n = 3, t = 0.25 gives 4 *
    // 0.015625 = 0.0625, and t = 0.75 mirrors it at 0.9375.
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

struct NamedEase {
    Ease ease;
    const char* name;
};

constexpr NamedEase Names[] = {
    {Ease::Linear, "linear"},
    {Ease::InSine, "in-sine"},
    {Ease::OutSine, "out-sine"},
    {Ease::InOutSine, "in-out-sine"},
    {Ease::InQuad, "in-quad"},
    {Ease::OutQuad, "out-quad"},
    {Ease::InOutQuad, "in-out-quad"},
    {Ease::InCubic, "in-cubic"},
    {Ease::OutCubic, "out-cubic"},
    {Ease::InOutCubic, "in-out-cubic"},
    {Ease::InQuart, "in-quart"},
    {Ease::OutQuart, "out-quart"},
    {Ease::InOutQuart, "in-out-quart"},
    {Ease::InQuint, "in-quint"},
    {Ease::OutQuint, "out-quint"},
    {Ease::InOutQuint, "in-out-quint"},
    {Ease::InExpo, "in-expo"},
    {Ease::OutExpo, "out-expo"},
    {Ease::InOutExpo, "in-out-expo"},
    {Ease::InCirc, "in-circ"},
    {Ease::OutCirc, "out-circ"},
    {Ease::InOutCirc, "in-out-circ"},
    {Ease::InElastic, "in-elastic"},
    {Ease::OutElastic, "out-elastic"},
    {Ease::InOutElastic, "in-out-elastic"},
    {Ease::InBack, "in-back"},
    {Ease::OutBack, "out-back"},
    {Ease::InOutBack, "in-out-back"},
    {Ease::InBounce, "in-bounce"},
    {Ease::OutBounce, "out-bounce"},
    {Ease::InOutBounce, "in-out-bounce"},
    {Ease::Flash, "flash"},
    {Ease::Custom, "custom"},
};

}  // namespace

float Evaluate(Ease ease, float t, float parameter, float period) {
    // One parameter has two meanings, overshoot for the back curves and amplitude for the elastic
    // ones; 0 means not set.
    const float s = parameter != 0.f ? parameter : DefaultOvershoot;
    const float a = parameter != 0.f ? parameter : DefaultAmplitude;
    switch (ease) {
        case Ease::Unset:
            // The recursion ends after one step as long as DefaultEase is not itself Unset.
            return Evaluate(DefaultEase, t, parameter, period);
        case Ease::Custom:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * Pi / 2.f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Without the test, t = 0 would give 2^-10, about 0.001, and the curve would start
            // with a small jump.
            return t <= 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            // The max keeps rounding, or a t beyond 1, from putting a negative number under the
            // root.
            return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                            : (std::sqrt(std::max(0.f, 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f))) + 1.f) / 2.f;
        case Ease::InElastic:
            return InElastic(t, a, period > 0.f ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, a, period > 0.f ? period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, a, period > 0.f ? period : 0.45f);
        case Ease::InBack:
            // The subtracted term wins early and pulls the value below 0: with s = 1.7, t = 0.5
            // gives 0.3375 - 0.425 = -0.0875.
            return (s + 1.f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float c = s * 1.525f;
            if (t < 0.5f) return (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f;
            const float u = 2.f * t - 2.f;
            return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at half size: t = 0.25 gives (1 - 0.7656) / 2 = 0.1172.
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
        case Ease::Flash:
            // Takes the raw parameter, so 0 selects the default flash count and not the default
            // overshoot.
            return Flash(t, parameter);
    }
    return t;
}

float Evaluate(const EaseSpec& spec, float t) {
    // Custom is settled here because the other overload receives no curve; a missing curve falls
    // back to linear.
    if (spec.ease == Ease::Custom) return spec.curve ? spec.curve->Evaluate(t) : t;
    return Evaluate(spec.ease, t, spec.parameter, spec.period);
}

ENGINE_REGISTER_TYPE(Ease) {
    r.Name("engine.tween.Ease")
        .Value("Unset", Ease::Unset)
        .Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic)
        .Value("InQuart", Ease::InQuart)
        .Value("OutQuart", Ease::OutQuart)
        .Value("InOutQuart", Ease::InOutQuart)
        .Value("InQuint", Ease::InQuint)
        .Value("OutQuint", Ease::OutQuint)
        .Value("InOutQuint", Ease::InOutQuint)
        .Value("InExpo", Ease::InExpo)
        .Value("OutExpo", Ease::OutExpo)
        .Value("InOutExpo", Ease::InOutExpo)
        .Value("InCirc", Ease::InCirc)
        .Value("OutCirc", Ease::OutCirc)
        .Value("InOutCirc", Ease::InOutCirc)
        .Value("InElastic", Ease::InElastic)
        .Value("OutElastic", Ease::OutElastic)
        .Value("InOutElastic", Ease::InOutElastic)
        .Value("InBack", Ease::InBack)
        .Value("OutBack", Ease::OutBack)
        .Value("InOutBack", Ease::InOutBack)
        .Value("InBounce", Ease::InBounce)
        .Value("OutBounce", Ease::OutBounce)
        .Value("InOutBounce", Ease::InOutBounce)
        .Value("Flash", Ease::Flash)
        .Value("Custom", Ease::Custom);
}

// Matching is exact and case-sensitive. Null and unknown names give Unset, which Evaluate plays as
// DefaultEase, so a misspelt name still animates.
Ease ParseEase(const char* name) {
    if (!name) return Ease::Unset;
    for (const auto& n : Names)
        if (std::strcmp(n.name, name) == 0) return n.ease;
    return Ease::Unset;
}

const char* EaseName(Ease ease) {
    // Unset reports the default's name, so writing a name and parsing it back does not return
    // Unset.
    if (ease == Ease::Unset) ease = DefaultEase;
    for (const auto& n : Names)
        if (n.ease == ease) return n.name;
    return "out-quad";
}

}  // namespace engine::tween
