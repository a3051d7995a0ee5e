#pragma once
// The named eases: maps a tween's normalised time t in [0, 1] to its progress (which may leave
// [0, 1] for Back and Elastic). Unset stands for the system-wide default, OutQuad.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::anim {
class AnimationCurve;
}

namespace engine::tween {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    Custom,  // an AnimationCurve, evaluated at t
};

// Content names the eases by their identifiers ("Linear", "InOutSine", "Custom").
ENGINE_DECLARE_TYPE(Ease);

constexpr Ease DefaultEase = Ease::OutQuad;
constexpr float DefaultOvershoot = 1.70158f;  // Back
constexpr float DefaultAmplitude = 1.f;       // Elastic
constexpr float DefaultPeriod = 0.f;          // Elastic: 0 picks 0.3 (In, Out) or 0.45 (InOut)
constexpr int DefaultFlashes = 3;             // Flash

// An ease with its parameters. `parameter` is the overshoot of Back, the amplitude of Elastic and
// the number of rises and falls of Flash; `period` is Elastic's period.
struct EaseSpec {
    Ease ease = Ease::Unset;
    float parameter = 0.f;  // 0: the ease's default
    float period = DefaultPeriod;
    std::shared_ptr<const anim::AnimationCurve> curve;  // for Ease::Custom
};

float Evaluate(Ease ease, float t, float parameter = 0.f, float period = DefaultPeriod);
float Evaluate(const EaseSpec& spec, float t);
// The same, with the common eases inline (the per-frame path).
inline float EvaluateFast(const EaseSpec& spec, float t) {
    if (spec.ease == Ease::Unset || spec.ease == Ease::OutQuad) return t * (2.f - t);
    if (spec.ease == Ease::Linear) return t;
    return Evaluate(spec, t);
}

// "out-quad" style names ("linear", "in-out-sine", "flash"); Unset for an unknown name.
Ease ParseEase(const char* name);
const char* EaseName(Ease ease);

}  // namespace engine::tween
